# The game takes the whole screen at 1024x768 and keeps presenting frames:
# its window covers the display, the screen read back shows the game's frame
# (black with nothing on it yet, where Xvfb's own root is a grey weave), and
# the game keeps working while it runs.
source "$(dirname "$0")/lib.sh"

start_game
window=$(wait_for_window 10)

geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Position: 0,0" || fail "the window is not at the screen's corner: $geometry"
echo "$geometry" | grep -q "Geometry: 1024x768" || fail "the window does not cover the screen: $geometry"

# Let a few frames through, then read the screen back twice, a moment apart.
sleep 1
before=$(cpu_ticks)
import -window root first.png || fail "could not read the screen back"
sleep 1
import -window root second.png || fail "could not read the screen back"
after=$(cpu_ticks)
[ "$after" -gt "$before" ] || fail "the game ran no frames in a second"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"

for shot in first.png second.png; do
    /usr/bin/python3 - "$shot" <<'PY' || fail "$shot is not the game's frame"
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
if image.size != (1024, 768):
    sys.exit("screen is %dx%d" % image.size)
colours = image.getcolors(16)
if colours is None or len(colours) != 1 or colours[0][1] != (0, 0, 0):
    sys.exit("screen is not the game's black frame: %s" % (colours[:4] if colours else "many colours"))
PY
done

kill -TERM "$game_pid"
wait_for_exit 10
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "full screen at 1024x768, frames presented: ok"
