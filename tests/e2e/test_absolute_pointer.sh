# An absolute pointer moves the game's cursor. In virtual machines, remote
# desktops and with tablets the pointer jumps to positions and brings no
# relative motion; xdotool's mousemove does the same. Moved straight onto a
# button of the main menu, a held click there acts on that button: HELP opens
# the help, EXIT FROM HELP, reached in one jump right after that screen
# change, goes back, and CREATORS opens the credits; on the wider screen the
# picture is scaled and has bars, and the pointer's screen pixels reach the
# cursor through the same scaling.
# Xvfb screen: 1024x768x24 1920x1080x24
source "$(dirname "$0")/../harness/lib.sh"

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

stop_game
no_errors_logged
echo "absolute pointer on a $(xdotool getdisplaygeometry | tr ' ' x) screen: ok"
