# Started with no display at all (no DISPLAY, no WAYLAND_DISPLAY, no forced
# video driver) the game must not fall back to an invisible window: start-up
# fails, "Could not initialize game." ends error.txt, and the status is 0.
source "$(dirname "$0")/lib.sh"

start_game -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
shown=0
for ((i = 0; i < 200; i++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    [ "$(visible_window_count)" -eq 0 ] || shown=1
    sleep 0.05
done
wait_for_exit 30
[ "$shown" -eq 0 ] || fail "a window was shown"
[ "$game_status" -eq 0 ] || fail "exit status $game_status"
[ -f error.txt ] || fail "no error.txt"
[ "$(last_line error.txt)" = "error: Could not initialize game." ] || fail "last log line: $(last_line error.txt)"
echo "no display: ok"
