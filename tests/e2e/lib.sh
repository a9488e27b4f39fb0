# Helpers for the end-to-end scripts (sourced; run by xvfb-run.sh in a scratch
# directory with DISPLAY set). Every failure prints what went wrong and exits 1;
# a game still running when the script ends is killed.

game_pid=""
game_status=""

_e2e_cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill -KILL "$game_pid" 2>/dev/null
    fi
}
trap _e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_game [env assignments...] [-- game arguments...]: starts the game in
# the background, in the current directory, with optional extra environment
# and command line; its standard output and error go to game.out. A shell
# starts background jobs with SIGINT ignored; the game gets it back as a
# player's terminal would give it (SDL only catches signals left at their
# default).
start_game() {
    local settings=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        settings+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    env "${settings[@]}" /usr/bin/python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$VORLAN_BIN" "$@" >game.out 2>&1 &
    game_pid=$!
}

# wait_for_window <seconds>: prints the id of the visible window titled
# exactly "Vorlan" once it appears; fails after the given time.
wait_for_window() {
    local limit=$(( $1 * 10 )) i id
    for ((i = 0; i < limit; i++)); do
        id=$(xdotool search --onlyvisible --name '^Vorlan$' 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared: $(cat game.out)"
        sleep 0.1
    done
    fail "no window titled Vorlan within $1 s"
}

# visible_window_count: visible windows titled exactly "Vorlan" right now.
visible_window_count() {
    xdotool search --onlyvisible --name '^Vorlan$' 2>/dev/null | wc -l
}

# watch_start_up_failure: watches a start-up that is meant to fail for about
# 10 s or until the game ends, answering any "Error" box as a player would,
# then waits for the end; sets window_shown to 1 when the game window was
# ever visible, else 0.
watch_start_up_failure() {
    local i box
    window_shown=0
    for ((i = 0; i < 200; i++)); do
        kill -0 "$game_pid" 2>/dev/null || break
        [ "$(visible_window_count)" -eq 0 ] || window_shown=1
        # Where the display can show the box, the player dismisses it.
        box=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n 1)
        if [ -n "$box" ]; then
            xdotool mousemove --window "$box" 10 10 key Return 2>/dev/null
        fi
        sleep 0.05
    done
    wait_for_exit 30
}

# check_frames_cover_screen <window> <width> <height>: the game's window
# covers the whole <width>x<height> screen and keeps presenting frames:
# twice, a second apart, something else paints the window magenta, and the
# game's next frames (within 30 s, for a busy machine) cover the paint
# everywhere. The 1024x768 picture is scaled into the largest centred 4:3
# rectangle and fills it; outside it only black shows. A window that stopped
# presenting would keep the magenta.
check_frames_cover_screen() {
    local window="$1" width="$2" height="$3" geometry round try deadline before after why
    # The window shows at its first size and then takes the screen; a busy
    # machine may take a while between the two.
    for ((try = 0; try < 300; try++)); do
        geometry=$(xdotool getwindowgeometry "$window")
        echo "$geometry" | grep -q "Position: 0,0" && echo "$geometry" | grep -q "Geometry: ${width}x${height}" && break
        sleep 0.1
    done
    echo "$geometry" | grep -q "Position: 0,0" || fail "the window is not at the screen's corner: $geometry"
    echo "$geometry" | grep -q "Geometry: ${width}x${height}" || fail "the window does not cover the screen: $geometry"
    convert -size "${width}x${height}" xc:'#FF00FF' magenta.png || fail "could not make the paint"
    for round in 1 2; do
        sleep 1
        before=$(cpu_ticks)
        display -window "$window" magenta.png 2>/dev/null
        deadline=$((SECONDS + 30))
        while true; do
            sleep 0.25
            import -window root "round$round.png" || fail "could not read the screen back"
            why=$(_frame_covers_screen "round$round.png" "$width" "$height") && break
            [ "$SECONDS" -lt "$deadline" ] || break
        done
        [ -z "$why" ] || fail "round $round: the game's frames did not cover the screen: $why"
        after=$(cpu_ticks)
        [ "$after" -gt "$before" ] || fail "the game ran no frames in round $round"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
    done
}

# _frame_covers_screen <png> <width> <height>: prints what is wrong with the
# screen shot and fails, or prints nothing.
_frame_covers_screen() {
    /usr/bin/python3 - "$@" <<'PY' 2>&1
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
width, height = int(sys.argv[2]), int(sys.argv[3])
if image.size != (width, height):
    sys.exit("screen is %dx%d" % image.size)
magenta = dict((colour, count) for count, colour in image.getcolors(width * height)).get((255, 0, 255), 0)
if magenta:
    sys.exit("%d pixels still show the paint" % magenta)
frame_width, frame_height = width, height
if width * 768 > height * 1024:
    frame_width = height * 1024 // 768
else:
    frame_height = width * 768 // 1024
left, top = (width - frame_width) // 2, (height - frame_height) // 2
bars = [(0, 0, left, height), (left + frame_width, 0, width, height),
        (0, 0, width, top), (0, top + frame_height, width, height)]
for box in bars:
    if box[2] > box[0] and box[3] > box[1]:
        colours = image.crop(box).getcolors(width * height)
        if colours != [(colours[0][0], (0, 0, 0))]:
            sys.exit("outside the %dx%d picture at (%d, %d) not only black shows" % (frame_width, frame_height, left, top))
# The game's screens draw over the whole picture, so what is not black spans
# (nearly) all of the rectangle: the picture is scaled into it, not drawn
# at its own size in a corner.
drawn = image.crop((left, top, left + frame_width, top + frame_height)).getbbox()
if drawn is None or drawn[2] - drawn[0] < frame_width * 0.9 or drawn[3] - drawn[1] < frame_height * 0.9:
    sys.exit("the picture does not fill its %dx%d rectangle: drawn %s" % (frame_width, frame_height, drawn))
PY
}

# cpu_ticks: user + system clock ticks the game has used so far.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}

# wait_for_exit <seconds>: waits for the game to end; its exit status lands in
# game_status. Fails when it is still running after the given time.
wait_for_exit() {
    local limit=$(( $1 * 10 )) i
    for ((i = 0; i < limit; i++)); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            game_status=$?
            game_pid=""
            return 0
        fi
        sleep 0.1
    done
    fail "the game did not end within $1 s"
}

# last_line <file>: the file's last line.
last_line() {
    tail -n 1 "$1"
}

# click_game <x> <y>: moves the game's own cursor to (x, y) of its 1024x768
# screen by relative mouse motion, as a player's mouse moves it, then presses
# and releases the left button there, each step held until the game has read
# it (game_cursor_to, game_click).
click_game() {
    game_cursor_to "$1" "$2"
    game_click
}

# menus <command> <args...>: tests/e2e/menus.py, which reads the menu screens
# from screen shots and reads and writes game-state files.
menus() {
    /usr/bin/python3 "$VORLAN_SOURCE_DIR/tests/e2e/menus.py" "$@"
}

# wait_for_screen <name> <seconds>: takes screen shots until menus.py names
# the screen shown as <name> (its fade over), leaving that shot in
# screen.ppm; fails after the given time or when the game ends.
wait_for_screen() {
    local shown
    shown=$(menus wait "$1" "$2" "$game_pid") ||
        fail "the $1 screen did not show within $2 s (last seen: $shown) $(cat game.out)"
}

# click_for_screen <name> <seconds> <x> <y> [<x> <y> ...]: clicks the points in
# order, each click read by the game before the next, then waits up to
# <seconds> for the screen <name>.
click_for_screen() {
    local name="$1" seconds="$2" i
    shift 2
    for ((i = 1; i < $#; i += 2)); do
        click_game "${@:i:1}" "${@:i+1:1}"
    done
    wait_for_screen "$name" "$seconds"
}

# quit_from_main_menu: clicks QUIT GAME on the main menu and waits for the
# game to end; its exit status lands in game_status.
quit_from_main_menu() {
    click_game 640 476
    wait_for_exit 60
}

# wait_frames <count>: waits until the game has presented <count> frames one
# after another: a pixel in the corner of its window is painted over in the
# opposite colour, and the next frame the game presents covers it, <count>
# times. The game reads the mouse and the keyboard once at the start of each
# frame, so input given before the call has been read by the time the second
# such frame shows (three are asked for where it matters, leaving room for a
# frame still on its way to the display). A game that closes its window or
# ends meanwhile has nothing more to show: the wait ends there, and the
# caller checks what it expects. Fails when the frames do not come within
# 60 s.
wait_frames() {
    local window
    window=$(xdotool search --onlyvisible --name '^Vorlan$' 2>/dev/null | head -n 1)
    if [ -z "$window" ]; then
        kill -0 "$game_pid" 2>/dev/null || return 0
        fail "no game window to wait for frames in"
    fi
    /usr/bin/python3 - "$window" "$1" "$game_pid" <<'PY' || fail "the game presented no frames"
import ctypes, os, sys, time
from ctypes import c_char_p, c_int, c_uint, c_ulong, c_void_p

window, count, pid = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [c_char_p]
x11.XGetImage.restype = c_void_p
x11.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
x11.XGetPixel.restype = c_ulong
x11.XGetPixel.argtypes = [c_void_p, c_int, c_int]
x11.XDestroyImage.argtypes = [c_void_p]
x11.XCreateGC.restype = c_void_p
x11.XCreateGC.argtypes = [c_void_p, c_ulong, c_ulong, c_void_p]
x11.XSetForeground.argtypes = [c_void_p, c_void_p, c_ulong]
x11.XFillRectangle.argtypes = [c_void_p, c_ulong, c_void_p, c_int, c_int, c_uint, c_uint]
x11.XSync.argtypes = [c_void_p, c_int]
# A window gone (the game ended) is told by the process check, not by
# Xlib's default handler ending this script.
ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
x11.XSetErrorHandler(ignore_errors)

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
gc = x11.XCreateGC(display, window, 0, None)

def corner():
    image = x11.XGetImage(display, window, 0, 0, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        return None
    value = x11.XGetPixel(image, 0, 0)
    x11.XDestroyImage(image)
    return value

deadline = time.time() + 60
for frame in range(count):
    value = corner()
    if value is None:
        sys.exit(0)  # the window is gone
    paint = value ^ 0xFFFFFF
    x11.XSetForeground(display, gc, paint)
    x11.XFillRectangle(display, window, gc, 0, 0, 1, 1)
    x11.XSync(display, 0)
    while True:
        shown = corner()
        if shown is None:
            sys.exit(0)  # the window is gone
        if shown != paint:
            break
        try:
            os.kill(pid, 0)
        except OSError:
            sys.exit(0)  # the game ended
        if time.time() > deadline:
            sys.exit("%d of %d frames within 60 s" % (frame, count))
        time.sleep(0.01)
PY
}

# game_cursor_to <x> <y>: brings the game's own cursor to (x, y) of its
# 1024x768 picture. The cursor moves by the mouse's relative motion and stops
# at the picture's edges, so it is first sent far to the top left and, once
# the game has read that, moved by (x, y): read in one frame, the two motions
# would add up to a sum that stops at the edge.
game_cursor_to() {
    xdotool mousemove_relative -- -2000 -2000
    wait_frames 3
    xdotool mousemove_relative -- "$1" "$2"
    wait_frames 3
}

# pointer_to <x> <y>: moves the system pointer straight to the screen pixel
# that shows (x, y) of the game's 1024x768 picture (scaled into the largest
# centred 4:3 rectangle, as check_frames_cover_screen expects), the way an
# absolute pointer (a virtual machine's, a remote desktop's, a tablet) moves
# it: to a position, with no relative motion. Held until the game has
# presented frames after it.
pointer_to() {
    local width height point
    read -r width height <<<"$(xdotool getdisplaygeometry)" || fail "the display's size is unknown"
    point=$(awk -v w="$width" -v h="$height" -v x="$1" -v y="$2" 'BEGIN {
        fw = w; fh = h
        if (w * 768 > h * 1024) fw = int(h * 1024 / 768); else fh = int(w * 768 / 1024)
        printf "%d %d", int((w - fw) / 2) + int((x + 0.5) * fw / 1024), int((h - fh) / 2) + int((y + 0.5) * fh / 768)
    }')
    xdotool mousemove $point
    wait_frames 3
}

# game_click: the left button pressed where the game's cursor stands, held
# until the game has read it down, then released until it has read it up.
# The game reads the button once per frame, so a click shorter than a frame
# (a busy machine's frame may take a second) would never be seen.
game_click() {
    xdotool mousedown 1
    wait_frames 3
    xdotool mouseup 1
    wait_frames 3
}

# game_key <keysym>: one key pressed and released the same way.
game_key() {
    xdotool keydown "$1"
    wait_frames 3
    xdotool keyup "$1"
    wait_frames 3
}
