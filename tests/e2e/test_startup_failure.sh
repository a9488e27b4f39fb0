# A start-up step that fails (here: the data tree lacks the GUI sheet that
# every menu is drawn from) ends the game before its window is ever shown:
# the step's own line and then "Could not initialize game." are appended to
# error.txt and on standard error, and the exit status is 1.
source "$(dirname "$0")/../harness/lib.sh"

rm resources
cp -rL "$VORLAN_SOURCE_DIR/resources" resources
rm resources/textures/gui.png

echo "error: from an earlier run" > error.txt
start_game
watch_start_up_failure
[ "$window_shown" -eq 0 ] || fail "a window was shown"
[ "$game_status" -eq 1 ] || fail "exit status $game_status"
[ -f error.txt ] || fail "no error.txt"
[ "$(head -n 1 error.txt)" = "error: from an earlier run" ] || fail "the log was not appended to"
[ "$(last_line error.txt)" = "error: Could not initialize game." ] || fail "last log line: $(last_line error.txt)"
[ "$(tail -n 2 error.txt | head -n 1)" = "error: Could not load ./resources/textures/gui.png: No such file or directory" ] ||
    fail "the failed step did not log first: $(cat error.txt)"
[ "$(grep '^error: ' game.out)" = "$(tail -n 2 error.txt)" ] || fail "standard error holds: $(cat game.out)"
echo "start-up failure: ok"
