# Without a usable sound device (here OpenAL's driver list names only one
# that does not exist, as a missing card or a sound server that refuses us
# would leave it) the game still plays: one line in error.txt and on
# standard error says why and that it plays without sound; the main menu,
# the player menu and a whole match (won 5-0 through the end-to-end switch
# VORLAN_TEST_OPPONENTS_CONCEDE) run as usual; QUIT GAME ends it with status
# 0 and the file saved with the win and the sound settings as they were.
# Heavy: it draws a match in software GL.
# Game: vorlan_test_game
source "$(dirname "$0")/../harness/lib.sh"

harness write gamestate.dat profile:AB:-1:0
settings_before=$(head -c 10 gamestate.dat | od -An -tx1)

start_game ALSOFT_CONF=/dev/null ALSOFT_DRIVERS=nosuchdevice VORLAN_TEST_OPPONENTS_CONCEDE=1
wait_for_window 30 >/dev/null
wait_for_screen main 60

# Button and row centres, screen pixels.
first_profile="380 260"; play_profile="505 536"; first_opponent="200 239"; play_match="548 456"
to_main_menu="829 686"

click_for_screen player 60 $first_profile $play_profile
click_for_screen not:player 60 $first_opponent $play_match
# The match is won and left for the player menu.
wait_for_screen player 180
click_for_screen main 60 $to_main_menu
quit_from_main_menu

[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME"
line="error: Could not initialize OpenAL (There was an error opening the ALC device); the game plays without sound."
[ "$(cat error.txt)" = "$line" ] || fail "error.txt holds: $(cat error.txt)"
[ "$(grep '^error: ' game.out)" = "$line" ] || fail "standard error holds: $(cat game.out)"
state=$(harness state gamestate.dat)
echo "$state" | grep -qx "profile AB 0 0" || fail "the win against the first opponent was not saved: $state"
echo "$state" | grep -qx "achievement AB 0 0" || fail "the achievement was not saved: $state"
[ "$(head -c 10 gamestate.dat | od -An -tx1)" = "$settings_before" ] ||
    fail "the sound settings changed: $(head -c 10 gamestate.dat | od -An -tx1)"
echo "no sound device: main menu, a won match, QUIT GAME and the save: ok"
