# Started with no display at all (no DISPLAY, no WAYLAND_DISPLAY, no forced
# video driver) the game must not fall back to an invisible window: start-up
# fails, "Could not initialize game." ends error.txt, and the status is 1.
source "$(dirname "$0")/../harness/lib.sh"

start_game -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
watch_start_up_failure
[ "$window_shown" -eq 0 ] || fail "a window was shown"
[ "$game_status" -eq 1 ] || fail "exit status $game_status"
[ -f error.txt ] || fail "no error.txt"
[ "$(last_line error.txt)" = "error: Could not initialize game." ] || fail "last log line: $(last_line error.txt)"
echo "no display: ok"
