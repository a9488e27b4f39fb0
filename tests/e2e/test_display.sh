# The game takes the whole screen and keeps presenting frames, on a display of
# the picture's own size and on larger ones that list no 1024x768 mode (Xvfb
# lists only its own size, as many virtual machines and Wayland do): its
# window covers the display, the 1024x768 picture scaled into the centred 4:3
# rectangle, and whenever something else paints over the window the game's
# next frames cover it again everywhere; nothing is logged.
# Xvfb screen: 1024x768x24 1280x1024x24 1920x1080x24
source "$(dirname "$0")/../harness/lib.sh"

read -r width height <<<"$(xdotool getdisplaygeometry)" || fail "the display's size is unknown"
start_game
window=$(wait_for_window 30)
check_frames_cover_screen "$window" "$width" "$height"

stop_game
no_errors_logged
echo "full screen on a ${width}x$height display, frames presented: ok"
