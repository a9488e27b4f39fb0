# Back into play at once: a match lost 0-5 (the end-to-end switch
# VORLAN_TEST_OPPONENTS_SCORE, which only the test build of the game holds)
# ends on the player menu with the opponent just played selected, so PLAY!
# alone starts the rematch; the main menu then has the profile played last
# selected, and so has a new start of the game, where PLAY SELECTED PROFILE
# alone leads on. "gamestate.dat" keeps its layout; the profile's name is in
# a file of its own beside it.
# Heavy: it draws a match in software GL.
# Game: vorlan_test_game
source "$(dirname "$0")/../harness/lib.sh"

opponent_selected() { pixel_is clicked 250 240 highlight; }
profile_selected() { pixel_is clicked 450 262 highlight; }

export VORLAN_TEST_OPPONENTS_SCORE=1
start_first_match
[ "$(cat lastprofile)" = "AB" ] || fail "the profile played last is not named: $(cat lastprofile 2>&1)"
wait_for_screen player 180
shot clicked
opponent_selected || fail "the opponent just played is not selected after the match"
# PLAY! at once, without a click on the list: the rematch.
click_until 548 456 "PLAY! did not start the rematch" match_shown
press Escape 5 1
game_key y
wait_for_screen player 60
click_for_screen main 60 829 686                 # QUIT TO MAIN MENU
shot clicked
profile_selected || fail "the main menu does not select the profile played last"
quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME"
[ "$(harness state gamestate.dat)" = "profile AB -1 0" ] || fail "saved: $(harness state gamestate.dat)"

# A new start: the profile is selected before any click.
unset VORLAN_TEST_OPPONENTS_SCORE
start_game LP_NUM_THREADS=1
window=$(wait_for_window 30)
xdotool windowfocus --sync "$window" 2>/dev/null
wait_for_screen main 60
shot clicked
profile_selected || fail "a new start does not select the profile played last"
click_for_screen player 60 505 536               # PLAY SELECTED PROFILE
click_for_screen main 60 829 686
quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME"
no_errors_logged
echo "rematch at once and the profile played last selected after a restart: ok"
