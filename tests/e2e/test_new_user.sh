# One road through the menus as a new user takes it, with real input only
# (xdotool moving, clicking and typing against the game's window) and the
# shown screen told by pixels at the screens' own coordinates:
# start without "gamestate.dat" -> loading screen -> main menu -> new profile
# (an empty name and a taken one refused with their messages) -> player menu
# with one opponent open -> a match against it, left with Esc, Y -> settings
# changed (sound volume, rod selection) and kept -> main menu -> the profile
# deleted after its question -> QUIT GAME. "gamestate.dat" is compared byte
# for byte after every save, error.txt must stay empty and the game must end
# with 0. Prints how long the game takes from its start to the main menu's
# first frame (a figure to read, not a limit: on a busy machine it grows).
# Heavy: it draws a match in software GL.
source "$(dirname "$0")/lib.sh"

# --- Reading the screen ------------------------------------------------------

# probe <condition...>: waits up to 60 s until every named condition holds on
# the screen, checking about fifty times a second; groups separated by "then" must
# hold one after the other. With $probe_timing set it touches probe.ready once
# it watches and at the end prints the seconds since the time written in
# started.txt. Fails with the conditions' state.
probe() {
    /usr/bin/python3 - "${probe_timing:-0}" "$@" <<'PY'
import os, sys, time
from PIL import ImageChops, ImageGrab

PANEL = (0x6C, 0x64, 0x4C)
ACCENT = (0xBA, 0xD2, 0x32)
WHITE = (255, 255, 255)
DARK_GREEN = (0x08, 0x40, 0x00)
DARK_RED = (0x40, 0x08, 0x00)
HIGHLIGHT = (0xFB, 0xAB, 0x18)

def count(im, left, top, right, bottom, colour):
    px = im.load()
    return sum(1 for y in range(top, bottom) for x in range(left, right) if px[x, y] == colour)

def lit(im):
    # The share of a coarse grid over the upper left 900 x 650 that is not black.
    points = [(x, y) for x in range(20, 900, 40) for y in range(60, 650, 40)]
    return sum(1 for p in points if max(im.getpixel(p)) > 8) / len(points)

def loading_text(im):
    # The top-left corner of "LOADING GAME..." in pure white (the loading
    # picture holds no pure white), or None while it is not shown unfaded.
    white = [band.point(lambda v: 255 if v == 255 else 0) for band in im.split()]
    box = ImageChops.multiply(ImageChops.multiply(white[0], white[1]), white[2]).getbbox()
    return box[:2] if box else None

def loading(im):
    # Every frame of the loading screen shows the whole picture on the
    # 1024x768 screen, the first one too: its text stands at (460, 570).
    if framed(im):
        return False
    corner = loading_text(im)
    if corner is not None and corner != (460, 570):
        im.save("failed_probe.png")
        sys.exit("the loading text stands at %s, not at (460, 570)" % (corner,))
    return corner is not None and lit(im) >= 0.5

def framed(im):
    # The menus' top bar and accent strip, right of any title.
    return im.getpixel((500, 20)) == PANEL and im.getpixel((500, 48)) == ACCENT

conditions = {
    # The loading picture, its text in place (as it fades out the text is no
    # longer pure white and is not looked for).
    "loading": loading,
    "framed": framed,
    # The profile list's header, 270..490 x 222..244.
    "main_menu": lambda im: framed(im) and im.getpixel((450, 226)) == PANEL and im.getpixel((300, 204)) != PANEL,
    # No names in the list's first row.
    "no_profiles": lambda im: count(im, 300, 249, 490, 271, WHITE) == 0,
    "one_profile": lambda im: count(im, 300, 249, 490, 271, WHITE) >= 10 and count(im, 300, 271, 490, 293, WHITE) == 0,
    # "PROFILE NAME." at (359, 304) in dark green.
    "new_profile": lambda im: framed(im) and count(im, 359, 304, 480, 318, DARK_GREEN) >= 20,
    "empty_message": lambda im: count(im, 380, 480, 650, 496, DARK_RED) >= 20,
    # A selected row is filled in the highlight colour above its text.
    "profile_selected": lambda im: im.getpixel((480, 251)) == HIGHLIGHT,
    "opponent_selected": lambda im: im.getpixel((300, 229)) == HIGHLIGHT,
    "no_message": lambda im: count(im, 200, 480, 820, 496, DARK_RED) == 0,
    # The opponents' list header, 110..330 x 200..222.
    "player_menu": lambda im: framed(im) and im.getpixel((300, 204)) == PANEL and im.getpixel((450, 226)) != PANEL,
    # The question in white at y 350, nothing of the main menu's list.
    "delete_question": lambda im: framed(im) and count(im, 200, 350, 820, 364, WHITE) >= 100 and im.getpixel((450, 226)) != PANEL,
    "unframed": lambda im: not framed(im),
    # A message box over the table: the panel colour at the box's centre line.
    "quit_question": lambda im: not framed(im) and im.getpixel((512, 372)) == PANEL and count(im, 300, 376, 720, 388, WHITE) >= 50,
    "settings": lambda im: framed(im) and im.getpixel((300, 204)) != PANEL and im.getpixel((450, 226)) != PANEL and count(im, 320, 610, 520, 642, WHITE) >= 20,
}

timing = sys.argv[1] == "1"
# Groups of conditions separated by "then" must hold one after the other.
groups = [[]]
for name in sys.argv[2:]:
    if name == "then":
        groups.append([])
    else:
        groups[-1].append(name)
deadline = time.time() + 60
if timing:
    open("probe.ready", "w").close()
while groups:
    try:
        im = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")
    except Exception:
        im = None
    if im is not None and all(conditions[n](im) for n in groups[0]):
        groups.pop(0)
        continue
    if time.time() > deadline:
        state = {n: (conditions[n](im) if im is not None else None) for n in groups[0]}
        if im is not None:
            im.save("failed_probe.png")
        sys.exit("not shown within 60 s: %s" % state)
    time.sleep(0.02)
if timing:
    print("%.3f" % (time.time() - float(open("started.txt").read())))
PY
}

# --- Playing ---------------------------------------------------------------

# The game's own cursor moves by the mouse's relative motion and stops at the
# screen's edges; it is brought to the top-left corner first and then moved
# by differences, each read by the game before the next.
cursor_x=0
cursor_y=0
home_cursor() {
    game_cursor_to 0 0
    cursor_x=0
    cursor_y=0
}
point() {
    xdotool mousemove_relative -- $(( $1 - cursor_x )) $(( $2 - cursor_y ))
    cursor_x=$1
    cursor_y=$2
    wait_frames 3
}
# click <x> <y>: the left button pressed and released there, each held until
# the game has read it.
click() {
    point "$1" "$2"
    game_click
}
# press <keysym>: one key, held until the game has read it.
press() {
    game_key "$1"
}
# caret_x: the left edge of the name field's caret (a highlight-coloured
# block at the end of the text), or -1 when none is drawn.
caret_x() {
    /usr/bin/python3 - <<'PY'
import os
from PIL import ImageGrab
im = ImageGrab.grab(xdisplay=os.environ["DISPLAY"], bbox=(485, 309, 665, 310)).convert("RGB")
xs = [x for x in range(im.size[0]) if im.getpixel((x, 0)) == (0xFB, 0xAB, 0x18)]
print(485 + xs[0] if xs else -1)
PY
}
# type_name <text>: types capitals and spaces into the focused name field,
# each key held until the game has read it, then waits until the caret has
# moved on.
type_name() {
    local i c key before wait
    for ((i = 0; i < ${#1}; i++)); do
        c="${1:i:1}"
        case "$c" in
            ' ') key=space ;;
            *) key=$(echo "$c" | tr 'A-Z' 'a-z') ;;
        esac
        for ((wait = 0; wait < 300; wait++)); do
            before=$(caret_x)
            [ "$before" -ge 0 ] && break
            sleep 0.1
        done
        [ "$before" -ge 0 ] || fail "the name field shows no caret"
        game_key "$key"
        for ((wait = 0; wait < 300; wait++)); do
            [ "$(caret_x)" -gt "$before" ] && break
            sleep 0.1
        done
        [ "$(caret_x)" -gt "$before" ] || fail "the name field did not take '$c'"
    done
}

# --- The saved file ----------------------------------------------------------

hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
le32() { printf '%02x%02x%02x%02x' $(( $1 & 255 )) $(( ($1 >> 8) & 255 )) $(( ($1 >> 16) & 255 )) $(( ($1 >> 24) & 255 )); }
bool() { printf '%02x' "$1"; }
# state_bytes <sound> <soundVolume> <music> <musicVolume> <profile hex...>:
# the file with the given profile records and no achievements.
state_bytes() {
    local out
    out="$(bool "$1")$(le32 "$2")$(bool "$3")$(le32 "$4")"
    shift 4
    out+="$(le32 $#)"
    while [ $# -gt 0 ]; do
        out+="$1"
        shift
    done
    echo "${out}$(le32 0)"
}
# profile_bytes <name> <soundVolume> <rodSelection>: a record with every
# other setting at a new profile's default (sound and music on, music 15,
# shadows on, boundaries off, click rotation 8, assisted on, sensitivities 8,
# rim on, no best level, best result 0, rotation direction 0).
profile_bytes() {
    local name_hex
    name_hex=$(printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n')
    echo "$(le32 ${#1})${name_hex}01$(le32 "$2")01$(le32 15)0100$(le32 8)$(le32 "$3")01$(le32 8)$(le32 8)01$(le32 -1)$(le32 0)$(le32 0)"
}
# wait_for_state <hex>: gamestate.dat holds exactly these bytes within 10 s.
wait_for_state() {
    local i
    for ((i = 0; i < 100; i++)); do
        [ -f gamestate.dat ] && [ "$(hex gamestate.dat)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "gamestate.dat is $( [ -f gamestate.dat ] && hex gamestate.dat || echo missing), expected $1"
}

# --- The road ----------------------------------------------------------------

[ ! -e gamestate.dat ] || fail "the scratch directory already holds gamestate.dat"

# Watched from before the start: the loading picture, then the main menu's
# first frame, which already shows its bars (its band fades in).
probe_timing=1 probe loading then framed >startup.txt &
probe_pid=$!
for ((i = 0; i < 300; i++)); do
    [ -e probe.ready ] && break
    sleep 0.05
done
date +%s.%N >started.txt
start_game
window=$(wait_for_window 30)
wait "$probe_pid" || fail "the loading screen and then the main menu were not shown"
echo "startup_to_main_menu_ms: $(echo "$(cat startup.txt) * 1000 / 1" | bc)"
probe main_menu no_profiles || fail "the main menu did not show an empty list"

xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
home_cursor

# A new profile: an empty name, then a taken one after the first is made.
click 640 238                                     # NEW PROFILE
probe new_profile no_message || fail "NEW PROFILE did not open its screen"
[ ! -e gamestate.dat ] || fail "gamestate.dat written before any change"
click 417 356                                     # PLAY with an empty field
probe new_profile empty_message || fail "no message for an empty name"
click 575 310                                     # the field
type_name "ANNA"
click 417 356                                     # PLAY
probe player_menu || fail "the new profile did not lead to the player menu"
anna_default=$(profile_bytes ANNA 15 1)
wait_for_state "$(state_bytes 1 15 1 15 "$anna_default")"

# The player menu: the first opponent open, the seven others locked. A
# row's badge is at the list's right end; rows of the same parity share
# their background, so their badges compare directly.
/usr/bin/python3 - <<'PY' || fail "the player menu does not show exactly one opponent available"
import os, sys
from PIL import ImageGrab
im = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")
def badge(row):
    top = 200 + 29 + 22 * row
    return [im.getpixel((x, y)) for y in range(top, top + 18) for x in range(308, 328)]
if badge(0) == badge(2):
    sys.exit("the first opponent's badge is the locked one")
for row in (4, 6):
    if badge(row) != badge(2):
        sys.exit("row %d differs from row 2" % row)
for row in (3, 5, 7):
    if badge(row) != badge(1):
        sys.exit("row %d differs from row 1" % row)
PY

# Back to the main menu to see the refusal of a taken name.
click 829 686                                     # QUIT TO MAIN MENU
probe main_menu one_profile || fail "the player menu did not return to the main menu"
click 640 238                                     # NEW PROFILE
probe new_profile no_message || fail "the new profile screen kept its message"
click 575 310
type_name "ANNA"
click 417 356
probe new_profile || fail "a taken name left the screen"
/usr/bin/python3 - <<'PY' || fail "no message for a taken name"
import os, sys
from PIL import ImageGrab
im = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")
px = im.load()
red = [x for y in range(480, 496) for x in range(0, 1024) if px[x, y] == (0x40, 0x08, 0x00)]
# "A profile with this name already exists." is wider than the empty-name message.
if not red or max(red) - min(red) < 250:
    sys.exit("message width %s" % ((max(red) - min(red)) if red else None))
PY
wait_for_state "$(state_bytes 1 15 1 15 "$anna_default")"
click 575 356                                     # CANCEL
probe main_menu one_profile || fail "CANCEL did not return to the main menu"

# Play ANNA against the first opponent, then leave the match with Esc, Y.
click 300 260                                     # ANNA's row
probe profile_selected || fail "ANNA's row was not selected"
click 500 536                                     # PLAY SELECTED PROFILE
probe player_menu || fail "PLAY SELECTED PROFILE did not open the player menu"
click 200 238                                     # the first opponent
probe opponent_selected || fail "the first opponent was not selected"
click 548 456                                     # PLAY!
probe unframed || fail "the match did not start"
sleep 1
press Escape
probe quit_question || fail "Esc did not ask whether to quit"
press y
probe player_menu || fail "Y did not leave the match for the player menu"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the match: $(cat game.out)"

# Settings: one step down in sound volume, one step on in rod selection.
click 642 686                                     # PLAYER SETTINGS
probe settings || fail "PLAYER SETTINGS did not open the settings"
click 328 241                                     # sound volume: left arrow
click 930 241                                     # rod selection: right arrow
click 420 626                                     # BACK TO PLAYER MENU
probe player_menu || fail "the settings did not return to the player menu"
anna_changed=$(profile_bytes ANNA 14 2)
wait_for_state "$(state_bytes 1 14 1 15 "$anna_changed")"

# Back to the main menu, and ANNA deleted after the question.
click 829 686                                     # QUIT TO MAIN MENU
probe main_menu one_profile || fail "the player menu did not return to the main menu"
click 300 260                                     # ANNA's row
probe profile_selected || fail "ANNA's row was not selected"
click 640 285                                     # DELETE PROFILE
probe delete_question || fail "DELETE PROFILE did not ask"
click 417 416                                     # YES
probe main_menu no_profiles || fail "YES did not return to an empty main menu"
wait_for_state "$(state_bytes 1 14 1 15)"

click 640 476                                     # QUIT GAME
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME"
[ "$(hex gamestate.dat)" = "$(state_bytes 1 14 1 15)" ] || fail "QUIT GAME saved $(hex gamestate.dat)"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "new user's road through the menus: ok"
