# A profile whose best level is 6 plays the last opponent, who concedes every
# ball (the end-to-end switch VORLAN_TEST_OPPONENTS_CONCEDE, which only the
# test build of the game holds; the scoring, the screens and the saved file
# are the game's own): on the way the player menu's HELP returns to the player
# menu; the match ends on the winner screen's full picture; CONTINUE leads to
# the player menu; the best achievements show the win at rank 1 with the
# other rows moved down one; QUIT GAME saves the new best level and the
# achievement.
# Heavy: it draws a match in software GL.
# Game: vorlan_test_game
source "$(dirname "$0")/../harness/lib.sh"

harness write gamestate.dat profile:WINNER:6:2 \
    achievement:OLD:6:1 achievement:OLD:6:3 achievement:OLD:5:0 achievement:OLD:5:4 achievement:OLD:4:2 \
    achievement:OLD:3:0 achievement:OLD:2:1 achievement:OLD:1:0 achievement:OLD:0:3 achievement:OLD:0:4

start_game VORLAN_TEST_OPPONENTS_CONCEDE=1
wait_for_window 30 >/dev/null
wait_for_screen main 60

# Button and row centres, screen pixels.
best="640 332"; first_profile="380 260"; play_profile="505 536"; back_best="512 566"
last_opponent="220 392"; play_match="548 456"; player_help="455 686"; to_main_menu="829 686"
exit_help="512 646"; continue="512 736"

click_for_screen best 60 $best
mapfile -t before < <(harness rows screen.ppm)
click_for_screen main 60 $back_best

click_for_screen player 60 $first_profile $play_profile
click_for_screen help1 60 $player_help
click_for_screen player 60 $exit_help

click_for_screen not:player 60 $last_opponent $play_match
wait_for_screen winner 120
click_for_screen player 60 $continue
click_for_screen main 60 $to_main_menu

click_for_screen best 60 $best
mapfile -t after < <(harness rows screen.ppm)
[ "${#before[@]}" -eq 10 ] && [ "${#after[@]}" -eq 10 ] || fail "the tables were not read"
for i in 0 1 2 3 4 5 6 7 8 9; do
    [ "${before[$i]}" != "-" ] && [ "${after[$i]}" != "-" ] || fail "row $((i + 1)) shows no picture"
done
harness alike "${after[0]}" "${before[0]}" && fail "rank 1 does not show the last opponent's picture"
for i in 1 2 3 4 5 6 7 8 9; do
    harness alike "${after[$i]}" "${before[$((i - 1))]}" || fail "row $((i + 1)) is not the former row $i"
done
click_for_screen main 60 $back_best

quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME"
state=$(harness state gamestate.dat)
echo "$state" | grep -qx "profile WINNER 7 0" || fail "the profile's best is not 5-0 against the last opponent: $state"
[ "$(echo "$state" | grep -m 1 '^achievement')" = "achievement WINNER 7 0" ] || fail "the win is not the best achievement: $state"
[ "$(echo "$state" | grep -c '^achievement')" -eq 10 ] || fail "the list does not hold ten achievements: $state"
echo "$state" | grep -q "achievement OLD 0 4" && fail "the weakest achievement was not dropped: $state"
no_errors_logged
echo "winner screen after the last opponent, CONTINUE, achievement and save: ok"
