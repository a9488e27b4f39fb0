# Started with --windowed, the game opens a window of the picture's size
# centred on the screen, and the window can be resized: at every size the
# picture is the largest centred 4:3 rectangle in it, black bars only
# outside. In the menus the pointer may leave the window and come back.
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

# In the menus the system pointer goes where it is sent, outside the window too.
xdotool mousemove 5 5
sleep 0.5
[ "$(xdotool getmouselocation --shell | head -n 2 | tr '\n' ' ')" = "X=5 Y=5 " ] ||
    fail "the menus keep the pointer in the window: $(xdotool getmouselocation)"

stop_game
no_errors_logged
echo "a window from the start, resized, the picture centred 4:3 at every size: ok"
