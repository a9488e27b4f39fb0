# Xvfb screen: 1280x1024x24
# A 1280x1024 display that lists no 1024x768 mode (Xvfb lists only its own
# size, as many virtual machines and Wayland do): the game starts all the
# same, its window covers the screen and its frames fill it, the 1024x768
# picture scaled into the centred 4:3 rectangle; nothing is logged.
source "$(dirname "$0")/lib.sh"

start_game
window=$(wait_for_window 30)
check_frames_cover_screen "$window" 1280 1024

kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "1280x1024 display without a 1024x768 mode: ok"
