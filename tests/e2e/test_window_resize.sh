# Started with --windowed, the game opens a window of the picture's size
# centred on the screen, and the window can be resized: at every size the
# picture is the largest centred 4:3 rectangle in it, black bars only
# outside. A window forced far larger than the GL can draw into and the
# screen shows is brought back within both. In the menus the pointer may
# leave the window and come back.
# Xvfb screen: 1280x1024x24
source "$(dirname "$0")/../harness/lib.sh"

# covers_window <name> <width> <height>: the window's part of a screen shot
# shows the picture scaled into it as the game draws it (harness covers).
covers_window() {
    local left top width height why deadline=$((SECONDS + 60))
    while true; do
        read -r left top width height <<<"$(window_box "$window")"
        if [ "$width $height" = "$2 $3" ]; then
            wait_frames 3
            import -window root "$1.screen.png" || fail "could not read the screen back"
            why=$(harness covers "$1.screen.png" "$width" "$height" "$left" "$top") && return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "$1: the window at ${width}x$height, asked ${2}x$3: $why"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        sleep 0.5
    done
}

start_game -- --windowed
window=$(wait_for_window 30)
# The main menu's bar in the picture once the loading is over.
wait_for_menu_bar
[ "$(window_box "$window")" = "128 128 1024 768" ] || fail "the window is at $(window_box "$window"), not 1024x768 centred"
covers_window start 1024 768
# The window manager is told that the window is never smaller than half the
# picture.
xprop -id "$window" WM_NORMAL_HINTS | grep -q "program specified minimum size: 512 by 384" ||
    fail "the window's least size is not half the picture: $(xprop -id "$window" WM_NORMAL_HINTS)"

# Wider, taller, small and back: bars at the sides, above and below, none.
for size in 1200x600 500x900 400x300 1024x768; do
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    covers_window "size$size" "${size%x*}" "${size#*x}"
done

# Far larger than the GL can draw into (the largest size X takes, forced
# past the window manager): the window comes back within the largest size
# the window manager is told, no larger than the screen, the game goes on
# presenting, and back at the picture's size it shows the picture whole.
read -r most_width most_height <<<"$(xprop -id "$window" WM_NORMAL_HINTS |
    sed -n 's/.*program specified maximum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')"
[ -n "$most_height" ] || fail "the window manager is not told a largest size: $(xprop -id "$window" WM_NORMAL_HINTS)"
[ "$most_width $most_height" = "1280 1024" ] || fail "the largest size is ${most_width}x$most_height, not the screen's"
xdotool windowsize "$window" 32767 32767
deadline=$((SECONDS + 60))
while true; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended with the window at 32767x32767: $(cat game.out)"
    read -r left top width height <<<"$(window_box "$window")"
    [ "$width" -le "$most_width" ] && [ "$height" -le "$most_height" ] && [ "$width" -gt 1024 ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "the window stays at ${width}x$height, beyond ${most_width}x$most_height"
    sleep 0.5
done
wait_frames 3
xdotool windowsize "$window" 1024 768
covers_window back 1024 768

# In the menus the system pointer goes where it is sent, outside the window too.
xdotool mousemove 5 5
sleep 0.5
[ "$(xdotool getmouselocation --shell | head -n 2 | tr '\n' ' ')" = "X=5 Y=5 " ] ||
    fail "the menus keep the pointer in the window: $(xdotool getmouselocation)"

stop_game
no_errors_logged
echo "a window from the start, resized, the picture centred 4:3 at every size: ok"
