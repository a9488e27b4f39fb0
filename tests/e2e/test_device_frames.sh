# The game takes the whole screen at 1024x768 and keeps presenting frames:
# its window covers the display, and where the screen was magenta before the
# game started, the screen read back holds the game's frames and no magenta
# anywhere (a window that never presented would leave the magenta showing).
source "$(dirname "$0")/lib.sh"

convert -size 1024x768 xc:'#FF00FF' backdrop.png || fail "could not make the backdrop"
display -window root backdrop.png 2>/dev/null
import -window root backdrop-shown.png || fail "could not read the screen back"
/usr/bin/python3 - backdrop-shown.png <<'PY' || fail "the backdrop did not reach the screen"
import sys
from PIL import Image
colours = Image.open(sys.argv[1]).convert("RGB").getcolors(16)
if colours != [(1024 * 768, (255, 0, 255))]:
    sys.exit("screen before the game: %s" % colours)
PY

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
magenta = sum(1 for pixel in image.getdata() if pixel == (255, 0, 255))
if magenta:
    sys.exit("%d pixels of the screen were never drawn by the game" % magenta)
PY
done

kill -TERM "$game_pid"
wait_for_exit 10
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "full screen at 1024x768, frames presented: ok"
