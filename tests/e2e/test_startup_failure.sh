# A start-up step that fails (here: no sound device) ends the game before its
# window is ever shown: the step's own line and then "Could not initialize
# game." are in error.txt and on standard error, and the exit status is 1.
source "$(dirname "$0")/lib.sh"

echo "error: from an earlier run" > error.txt
start_game ALSOFT_CONF=/dev/null ALSOFT_DRIVERS=nosuchdevice
watch_start_up_failure
[ "$window_shown" -eq 0 ] || fail "a window was shown"
[ "$game_status" -eq 1 ] || fail "exit status $game_status"
[ -f error.txt ] || fail "no error.txt"
[ "$(head -n 1 error.txt)" = "error: from an earlier run" ] || fail "the log was not appended to"
[ "$(last_line error.txt)" = "error: Could not initialize game." ] || fail "last log line: $(last_line error.txt)"
[ "$(tail -n 2 error.txt | head -n 1)" = "error: Could not initialize OpenAL." ] || fail "the failed step did not log first: $(cat error.txt)"
[ "$(grep '^error: ' game.out)" = "$(tail -n 2 error.txt)" ] || fail "standard error holds: $(cat game.out)"
echo "start-up failure: ok"
