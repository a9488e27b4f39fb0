# Started from a folder without the data tree (resources/), the game says so
# in one line that names the folder it looked in and the file it missed
# (after the line of the file that did not load), on
# standard error and in that folder's error.txt, before "Could not initialize
# game."; the window is never shown and the status is 1.
source "$(dirname "$0")/lib.sh"

mkdir elsewhere
cd elsewhere
start_game
watch_start_up_failure
[ "$window_shown" -eq 0 ] || fail "a window was shown"
[ "$game_status" -eq 1 ] || fail "exit status $game_status"

expected="error: Could not load ./resources/effects/TexturesAndColors.fx: No such file or directory
error: The game's data was not found: looked in $(pwd -P) for resources/effects/TexturesAndColors.fx. Start Vorlan from the folder that holds resources/.
error: Could not initialize game."
[ "$(cat error.txt)" = "$expected" ] || fail "error.txt holds: $(cat error.txt)"
[ "$(grep '^error: ' game.out)" = "$expected" ] || fail "standard error holds: $(cat game.out)"
echo "started from another folder: ok"
