# In full screen on a display of another shape than the picture, the system
# pointer stays on the picture: motion far toward a black bar stops at the
# picture's edge, so motion back moves the game's cursor back at once
# rather than first crossing the bar again. The cursor is found in the
# frames: it shows where it should and not where it was.
# Xvfb screen: 1920x1080x24
source "$(dirname "$0")/../harness/lib.sh"

# cursor_shows <shot> <x> <y>: the picture of <shot> differs from the one of
# "away" (the cursor elsewhere) just right of and below (x, y), where the
# game draws its cursor's arrow.
cursor_shows() {
    local box="12x12+$(($2 + 2))+$(($3 + 2))" differing
    convert "$1.png" -crop "$box" +repage here.png && convert away.png -crop "$box" +repage there.png ||
        fail "could not cut $box out of $1.png"
    differing=$(compare -metric AE -fuzz 10% here.png there.png null: 2>&1)
    [ "${differing%% *}" -gt 10 ]
}

start_game
window=$(wait_for_window 30)
wait_for_screen main 60
xdotool windowfocus --sync "$window" 2>/dev/null

# The picture fills the height: 1440 pixels wide from x 240, 1.40625 screen
# pixels to one of the picture's.
pointer_to 700 600
shot away
pointer_to 512 200
shot start
cursor_shows start 512 200 || fail "no cursor seen at (512, 200)"

xdotool mousemove_relative -- -2000 0
wait_frames 3
read -r x y <<<"$(pointer_at)"
[ "$x" -eq 240 ] || fail "the pointer went to x $x, off the picture that starts at x 240"

# 90 screen pixels back: 64 of the picture's, from its edge.
xdotool mousemove_relative -- 90 0
wait_frames 3
shot back
cursor_shows back 64 200 || fail "the cursor did not come back to (64, 200) at once"
cursor_shows back 0 200 && fail "the cursor stayed at the picture's edge"

stop_game
no_errors_logged
echo "full screen on 1920x1080, the pointer kept on the picture: ok"
