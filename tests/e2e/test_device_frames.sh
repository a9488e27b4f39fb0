# The game takes the whole screen at 1024x768 and keeps presenting frames: its
# window covers the display, and whenever something else paints over the
# window (here: magenta, twice, a second apart) the game's next frames cover
# it again everywhere. A window that stopped presenting would keep the magenta.
source "$(dirname "$0")/lib.sh"

convert -size 1024x768 xc:'#FF00FF' magenta.png || fail "could not make the paint"

start_game
window=$(wait_for_window 30)

geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Position: 0,0" || fail "the window is not at the screen's corner: $geometry"
echo "$geometry" | grep -q "Geometry: 1024x768" || fail "the window does not cover the screen: $geometry"

for round in 1 2; do
    sleep 1
    before=$(cpu_ticks)
    display -window "$window" magenta.png 2>/dev/null
    sleep 0.5
    import -window root "round$round.png" || fail "could not read the screen back"
    after=$(cpu_ticks)
    [ "$after" -gt "$before" ] || fail "the game ran no frames in round $round"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
    /usr/bin/python3 - "round$round.png" <<'PY' || fail "round $round: the game's frames did not cover the screen"
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
if image.size != (1024, 768):
    sys.exit("screen is %dx%d" % image.size)
magenta = sum(1 for pixel in image.getdata() if pixel == (255, 0, 255))
if magenta:
    sys.exit("%d pixels still show the paint" % magenta)
PY
done

kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "full screen at 1024x768, frames presented: ok"
