# A match on screen with real input: from a started game with one profile,
# the main menu (the profile, PLAY SELECTED PROFILE) and the player menu (the
# first opponent, PLAY!) lead to the match; the HUD's frame rate shows the
# renderer drawing it at more than a few frames a second; the mouse shifts
# and turns the controlled rod, seen in the frame; P pauses (the box shows,
# the mouse moves nothing) and resumes; Esc asks the quit question, N
# resumes; Esc then Y leaves the match for the player menu.
# Heavy: it draws a match in software GL.
source "$(dirname "$0")/lib.sh"

# The picture maps 1:1 onto the 1024x768 screen. At the kick-off the human's
# midfield rod is the controlled one; its puppets stand in the columns 400 to
# 500 between the rows 150 and 680.
shot() {
    import -window root "$1.png" || fail "could not read the screen back"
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
click_until() {
    local x=$1 y=$2 what=$3 deadline
    shift 3
    game_cursor_to "$x" "$y"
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

# One profile "AB" with a new profile's settings, no achievements.
state=010f000000010f000000 # sound and music on at 15
state+="01000000 020000004142" # one profile, "AB"
state+=010f000000010f000000 # its sound and music
state+=0100080000000100000001080000000800000001 # shadows to rim
state+=ffffffff0000000000000000 # best level, best result, rotation
state+=00000000 # no achievements
/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1].replace(" ", "")))' "$state" \
    > gamestate.dat

start_game LP_NUM_THREADS=1
window=$(wait_for_window 30)
xdotool windowfocus --sync "$window" 2>/dev/null
# The main menu once the loading is over and its fade has ended: its bar and
# the profile list's header in the panel colour.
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
sleep 2
wait_frames 2

# The frame rate the HUD shows: even here, in software GL on one thread of a
# machine busy with other tests (5 frames a second seen at a load of 45 on 8
# cores), a working renderer draws a match at a few frames a second; a broken
# one (a frame now and then, or none) shows 0 to 2. A busy machine holds a
# frame back now and then, so the best reading of 30 s counts.
best_rate=0
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ] && [ "$best_rate" -lt 3 ]; do
    shot rate
    rate=$(menus fps rate.png)
    [ "$rate" != none ] || fail "no frame rate on the HUD"
    [ "$rate" -le "$best_rate" ] || best_rate=$rate
    sleep 1
done
[ "$best_rate" -ge 3 ] || fail "the HUD shows at best $best_rate frames a second"
echo "the HUD shows $best_rate frames a second"
shot start
read -r reds0 row0 _ <<<"$(measure start)"

# The mouse shifts the controlled rod across the table (down the screen)...
move 0 20 6
shot shifted
read -r reds1 row1 _ <<<"$(measure shifted)"
[ "$row1" -gt $((row0 + 15)) ] || fail "the rod did not shift: its puppets' mean row $row0 -> $row1"
# ... and turns it: the feet swing out and the puppets cover more of the strip.
move 25 0 6
shot turned
read -r reds2 row2 _ <<<"$(measure turned)"
[ "$reds2" -gt $((reds1 * 3 / 2)) ] || fail "the rod did not turn: red pixels $reds1 -> $reds2"

# P pauses: the box shows and the mouse moves nothing.
press p 4 1
shot paused
read -r reds3 row3 score paused quit <<<"$(measure paused)"
[ "$paused" -eq 1 ] || fail "P showed no pause box"
move 0 -20 6
shot paused_moved
read -r reds4 row4 _ <<<"$(measure paused_moved)"
[ "$row4" -eq "$row3" ] && [ "$reds4" -eq "$reds3" ] || fail "the rod moved while paused: row $row3 -> $row4"
# P again resumes: the box is gone and the mouse works again.
press p 4 0
shot resumed
read -r reds5 row5 score paused quit <<<"$(measure resumed)"
[ "$paused" -eq 0 ] || fail "P did not resume the match"
move 0 -20 6
shot resumed_moved
read -r reds6 row6 _ <<<"$(measure resumed_moved)"
[ "$row6" -lt $((row5 - 15)) ] || fail "the rod did not move after resuming: row $row5 -> $row6"

# Esc asks; N closes the question and the match goes on.
press Escape 5 1
shot asked
read -r _ _ score paused quit <<<"$(measure asked)"
[ "$quit" -eq 1 ] || fail "Esc showed no quit question"
press n 5 0
shot answered_no
read -r _ _ score paused quit <<<"$(measure answered_no)"
[ "$quit" -eq 0 ] && [ "$paused" -eq 0 ] || fail "N did not close the question"

# Esc, then Y: the match fades out and is left.
press Escape 5 1
press y 3 0
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
shot left
read -r _ _ score paused quit <<<"$(measure left)"
[ "$score" -eq 0 ] && [ "$quit" -eq 0 ] || fail "the match is still on screen after Esc, Y"
deadline=$((SECONDS + 60))
until shot left && pixel_is left 300 206 6c644c; do
    [ "$SECONDS" -lt "$deadline" ] || fail "Esc, Y did not end on the player menu"
    sleep 0.5
done

kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "menus to a match, rod shifted and turned, pause, quit question and back to the player menu: ok"
