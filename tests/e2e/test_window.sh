# The game opens its window titled "Vorlan", keeps running frames, and ends
# with status 0 when it is asked to terminate.
source "$(dirname "$0")/lib.sh"

start_game
wait_for_window 10 >/dev/null

# The loop renders whenever no message waits, so a live game keeps using CPU.
before=$(cpu_ticks)
sleep 1
after=$(cpu_ticks)
[ "$after" -gt "$before" ] || fail "the game ran no frames in a second"
[ "$(visible_window_count)" -eq 1 ] || fail "expected exactly one game window"

kill -TERM "$game_pid"
wait_for_exit 10
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
echo "window, frames and SIGTERM: ok"
