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

# --- A match on screen -------------------------------------------------------
# The helpers below read the game's 1024x768 picture wherever it shows: shot
# takes it out of the game's window (full screen or not) and scales it back
# to 1024x768 where it was shown larger or smaller, so the places below are
# the picture's own. At the kick-off the human's midfield rod is the
# controlled one; its puppets stand in the columns 400 to 500 between the rows
# 150 and 680.

# shot <name>: the screen in <name>.screen.png and the game's picture, taken
# out of its window's centred 4:3 rectangle, in <name>.png.
shot() {
    local window
    import -window root "$1.screen.png" || fail "could not read the screen back"
    window=$(xdotool search --onlyvisible --name '^Vorlan$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no game window to read the picture from"
    picture_of "$1.screen.png" "$(window_box "$window")" "$1.png" || fail "could not cut the picture out of $1.screen.png"
}

# window_box <window>: "left top width height" of the window on the screen.
window_box() {
    xdotool getwindowgeometry --shell "$1" | /usr/bin/python3 -c '
import sys
values = dict(line.strip().split("=", 1) for line in sys.stdin if "=" in line)
print(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"])'
}

# picture_of <screen.png> "<left top width height>" <out.png>: the picture
# shown in that part of the screen (the largest centred 4:3 rectangle, as the
# game draws it), at 1024x768.
picture_of() {
    /usr/bin/python3 - "$1" $2 "$3" <<'PY'
import sys
from PIL import Image
screen = Image.open(sys.argv[1]).convert("RGB")
left, top, width, height = (int(v) for v in sys.argv[2:6])
frame_width, frame_height = width, height
if width * 768 > height * 1024:
    frame_width = height * 1024 // 768
else:
    frame_height = width * 768 // 1024
x, y = left + (width - frame_width) // 2, top + (height - frame_height) // 2
picture = screen.crop((x, y, x + frame_width, y + frame_height))
if picture.size != (1024, 768):
    picture = picture.resize((1024, 768), Image.BILINEAR)
picture.save(sys.argv[6])
PY
}

# measure <shot>: prints "reds centreY panelAt(475,56) pausedBox quitBox":
# the red pixels of the controlled rod's strip and their mean row, whether the
# score panel's colour stands under the score, and whether the pause box (its
# inner row at x 470) and the wider quit box (at x 400) are there.
measure() {
    /usr/bin/python3 - "$1.png" <<'PY'
import sys
from PIL import Image
pixels = Image.open(sys.argv[1]).convert("RGB").load()
panel = (0x6C, 0x64, 0x4C)
def near(a, b):
    return all(abs(x - y) <= 3 for x, y in zip(a, b))
count = 0
rows = 0
for y in range(150, 680):
    for x in range(400, 500):
        r, g, b = pixels[x, y]
        if r > 120 and g < 80 and b < 80:
            count += 1
            rows += y
print(count, rows // max(count, 1), int(near(pixels[475, 56], panel)), int(near(pixels[470, 374], panel)),
      int(near(pixels[400, 374], panel)))
PY
}

# press <key> <field> <value>: holds the key down, as a player does, until
# the screen shows its effect (measure's field 3 score, 4 pause box, 5 quit
# box has the value) or 60 s have passed, then lets it go. The game reads the
# keyboard's state once per frame, and a busy machine draws slowly.
press() {
    local deadline=$((SECONDS + 60))
    xdotool keydown "$1"
    while [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.5
        shot pressed
        [ "$(measure pressed | cut -d' ' -f"$2")" = "$3" ] && break
    done
    xdotool keyup "$1"
    wait_frames 3
}

# move <dx> <dy> <times>: the mouse moved in small steps; once the game has
# read them, the rod gets a moment to follow and a fresh frame is awaited.
move() {
    local i
    for ((i = 0; i < $3; i++)); do
        xdotool mousemove_relative -- "$1" "$2"
        sleep 0.05
    done
    wait_frames 3
    sleep 1.5
    wait_frames 2
}

# pixel_is <shot> <x> <y> <rrggbb>: whether the shot's pixel has that colour.
pixel_is() {
    /usr/bin/python3 - "$1.png" "$2" "$3" "$4" <<'PY'
import sys
from PIL import Image
pixel = Image.open(sys.argv[1]).convert("RGB").load()[int(sys.argv[2]), int(sys.argv[3])]
want = bytes.fromhex(sys.argv[4])
sys.exit(0 if all(abs(a - b) <= 3 for a, b in zip(pixel, want)) else 1)
PY
}

# click_until <x> <y> <what> <check...>: clicks at (x, y), as a player does,
# then waits up to 60 s for the check (run on the shot "clicked") to hold.
# The pointer goes straight to the point's place on the screen: the game's
# cursor follows the system pointer through the picture's scaling, so on a
# screen larger than the picture a relative move of (x, y) from the corner
# would land short of it.
click_until() {
    local x=$1 y=$2 what=$3 deadline
    shift 3
    pointer_to "$x" "$y"
    game_click
    deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        shot clicked
        "$@" && return 0
        sleep 0.5
    done
    fail "$what"
}

match_shown() {
    local reds row score rest
    read -r reds row score rest <<<"$(measure clicked)"
    [ "$score" -eq 1 ] && [ "$reds" -gt 1000 ]
}

# The game's state file with one profile "AB" (a new profile's settings, no
# achievements), in the current directory.
write_one_profile_state() {
    local state
    state=010f000000010f000000 # sound and music on at 15
    state+="01000000 020000004142" # one profile, "AB"
    state+=010f000000010f000000 # its sound and music
    state+=0100080000000100000001080000000800000001 # shadows to rim
    state+=ffffffff0000000000000000 # best level, best result, rotation
    state+=00000000 # no achievements
    /usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1].replace(" ", "")))' "$state" \
        > gamestate.dat
}

# start_first_match [game arguments...]: starts the game with profile "AB"
# and plays the road from the main menu (the profile, PLAY SELECTED PROFILE)
# through the player menu (the first opponent, PLAY!) to the match on screen;
# the game's window id lands in window.
start_first_match() {
    local deadline
    write_one_profile_state
    start_game LP_NUM_THREADS=1 -- "$@"
    window=$(wait_for_window 30)
    xdotool windowfocus --sync "$window" 2>/dev/null
    # The main menu once the loading is over and its fade has ended: its bar
    # and the profile list's header in the panel colour.
    deadline=$((SECONDS + 60))
    until shot menu && pixel_is menu 500 20 6c644c && pixel_is menu 450 226 6c644c; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no main menu within 60 s"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        sleep 0.5
    done
    # Main menu: the profile's row lights up, then PLAY SELECTED PROFILE; the
    # player menu: the first opponent's row, then PLAY!
    click_until 330 261 "the profile could not be chosen" pixel_is clicked 450 262 fbab18
    click_until 500 536 "no player menu" pixel_is clicked 300 206 6c644c
    sleep 2
    click_until 200 239 "the first opponent could not be chosen" pixel_is clicked 250 240 fbab18
    click_until 548 456 "no match on screen" match_shown
}
