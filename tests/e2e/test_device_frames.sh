# The game takes the whole screen at 1024x768 and keeps presenting frames: its
# window covers the display, and whenever something else paints over the
# window the game's next frames cover it again everywhere.
source "$(dirname "$0")/lib.sh"

start_game
window=$(wait_for_window 30)
check_frames_cover_screen "$window" 1024 768

kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "full screen at 1024x768, frames presented: ok"
