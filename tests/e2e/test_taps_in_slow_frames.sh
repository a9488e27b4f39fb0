# Taps shorter than a frame are not lost. The game is stopped (SIGSTOP) while
# xdotool types and clicks, the slowest frame there is: the X server keeps the
# events, and once the game runs on (SIGCONT) its next frame reads them all
# at once. The name field gets every letter of "tom" typed in one such frame
# (in the field's own order for one frame: letters A to Z, so "MOT"), a
# Backspace tapped in the next one takes the last letter away, and a click
# made and let go in a third presses PLAY: the profile "MO" is saved.
source "$(dirname "$0")/../harness/lib.sh"

# in_one_frame <command...>: runs the command while the game stands still,
# then lets it run until it has presented frames after it.
in_one_frame() {
    kill -STOP "$game_pid"
    "$@"
    local status=$?
    kill -CONT "$game_pid"
    [ "$status" -eq 0 ] || fail "$* failed"
    wait_frames 3
}

start_game
window=$(wait_for_window 30)
wait_for_screen main 60
xdotool windowfocus --sync "$window" 2>/dev/null
click_for_screen new_profile 60 640 238          # NEW PROFILE
click_game 575 310                                # the name field takes the keys

in_one_frame xdotool type --delay 1 "tom"
in_one_frame xdotool key BackSpace
game_cursor_to 417 356                            # PLAY
in_one_frame xdotool click 1
wait_for_screen player 60

saved=""
for ((i = 0; i < 100; i++)); do
    saved=$(harness state gamestate.dat 2>/dev/null)
    [ -n "$saved" ] && break
    sleep 0.1
done
[ "$saved" = "profile MO -1 0" ] || fail "gamestate.dat holds: ${saved:-nothing}"

stop_game
no_errors_logged
echo "taps in slow frames: every letter, the Backspace and the click: ok"
