# An absolute pointer moves the game's cursor. In virtual machines, remote
# desktops and with tablets the pointer jumps to positions and brings no
# relative motion; xdotool's mousemove does the same. Moved straight onto a
# button of the main menu, a held click there acts on that button: HELP opens
# the help, EXIT FROM HELP, reached in one jump right after that screen
# change, goes back, and CREATORS opens the credits. The screen is
# 1024x768 here; test_absolute_pointer_1920x1080.sh runs the same road on a
# wider screen, where the picture is scaled and has bars.
source "$(dirname "$0")/lib.sh"

start_game
window=$(wait_for_window 30)
wait_for_screen main 60
xdotool windowfocus --sync "$window" 2>/dev/null

pointer_to 640 428                                  # HELP
game_click
wait_for_screen help1 60
pointer_to 512 646                                  # EXIT FROM HELP
game_click
wait_for_screen main 60
pointer_to 640 380                                  # CREATORS
game_click
wait_for_screen creators 60

kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "absolute pointer on a $(xdotool getdisplaygeometry | tr ' ' x) screen: ok"
