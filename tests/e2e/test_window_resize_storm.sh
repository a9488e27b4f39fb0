# Resizes from outside, past any window manager, in quick turns while the
# game draws unlimited: the window forced to the largest size X takes and
# back, again and again, at moments the game cannot foresee. The game goes on
# through every one (a resize landing between the game's look at the window
# and the GL's sizing of its buffers once ended it inside the software
# rasteriser or xcb), and at the picture's size again shows the picture
# whole.
# Xvfb screen: 1280x1024x24
source "$(dirname "$0")/../harness/lib.sh"

start_game -- --windowed --no-frame-limit
window=$(wait_for_window 30)
wait_for_menu_bar

# Pauses of 0 to 0.3 s, in an order fixed for the run.
pauses=(0 0.1 0.3 0 0.2 0.1 0 0.3 0.2 0 0.1 0.2 0 0.3 0.1 0 0.2 0 0.1 0.3)
for pause in "${pauses[@]}"; do
    xdotool windowsize "$window" 32767 32767
    sleep "$pause"
    xdotool windowsize "$window" 1024 768
    sleep 0.1
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended amid the resizes: $(cat game.out)"
done

deadline=$((SECONDS + 60))
while true; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the resizes: $(cat game.out)"
    read -r left top width height <<<"$(window_box "$window")"
    if [ "$width $height" = "1024 768" ]; then
        wait_frames 3
        import -window root back.screen.png || fail "could not read the screen back"
        why=$(harness covers back.screen.png 1024 768 "$left" "$top") && break
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "the window at ${width}x$height does not show the picture whole: ${why:-}"
    sleep 0.5
done

stop_game
no_errors_logged
echo "twenty forced resizes to 32767x32767 and back while drawing unlimited, the game going on: ok"
