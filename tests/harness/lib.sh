# The shell helpers of the script tests: the end-to-end scripts (tests/e2e/,
# run by tests/harness/run.sh in a scratch directory with DISPLAY set), the
# install test and the package test source this file. Every failure prints
# what went wrong and exits 1; a game still running when the script ends is
# killed. The Python side of the helpers is tests/harness/harness.py, called
# as "harness <command> ..." (its subcommands are listed at its top).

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

_harness_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# harness <command> <args...>: tests/harness/harness.py, which reads the game's
# picture from screen shots, waits for its frames, and reads and writes
# game-state files.
harness() {
    /usr/bin/python3 "$_harness_dir/harness.py" "$@"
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
    env "${settings[@]}" /usr/bin/python3 "$_harness_dir/harness.py" exec "$VORLAN_BIN" "$@" >game.out 2>&1 &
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

# message_box: prints the id of the message box the game shows now, if any
# (else prints nothing and returns 1): a visible window of the game's process
# (its _NET_WM_PID) other than the game's own window, titled "Vorlan". Found
# by the process, not by the title "Error", whose encoding follows the locale.
message_box() {
    local id
    [ -n "$game_pid" ] || return 1
    for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" != Vorlan ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# wait_for_message_box <seconds>: prints the id of the game's message box
# once it shows; fails after the given time or when the game ends first.
wait_for_message_box() {
    local limit=$(( $1 * 10 )) i
    for ((i = 0; i < limit; i++)); do
        message_box && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended without showing a message box: $(cat game.out)"
        sleep 0.1
    done
    fail "no message box within $1 s"
}

# watch_start_up_failure: watches a start-up that is meant to fail for about
# 10 s or until the game ends, answering its message box as a player would,
# then waits for the end; sets window_shown to 1 when the game window was
# ever visible, else 0.
watch_start_up_failure() {
    local i box
    window_shown=0
    for ((i = 0; i < 200; i++)); do
        kill -0 "$game_pid" 2>/dev/null || break
        [ "$(visible_window_count)" -eq 0 ] || window_shown=1
        # Where the display can show the box, the player dismisses it: Enter
        # sent to the box itself, as a running copy of the game may hold the
        # keyboard.
        box=$(message_box)
        if [ -n "$box" ]; then
            xdotool key --window "$box" Return 2>/dev/null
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
            why=$(harness covers "round$round.png" "$width" "$height") && break
            [ "$SECONDS" -lt "$deadline" ] || break
        done
        [ -z "$why" ] || fail "round $round: the game's frames did not cover the screen: $why"
        after=$(cpu_ticks)
        [ "$after" -gt "$before" ] || fail "the game ran no frames in round $round"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
    done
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

# stop_game: ends the game with SIGTERM and expects its orderly end, status 0.
stop_game() {
    kill -TERM "$game_pid"
    wait_for_exit 30
    [ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
}

# no_errors_logged: error.txt in the current directory is missing or empty.
no_errors_logged() {
    [ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
}

# file_hex <file>: the file's bytes in hex, in one line.
file_hex() {
    od -An -v -tx1 "$1" | tr -d ' \n'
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

# wait_for_screen <name> <seconds>: takes screen shots until the harness names
# the screen shown as <name> (its fade over), leaving that shot in
# screen.ppm; fails after the given time or when the game ends.
wait_for_screen() {
    local shown
    shown=$(harness wait "$1" "$2" "$game_pid") ||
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

# make_profile <name>: from the main menu, NEW PROFILE, a click on the name
# field once that screen shows (names typed during the fades are
# test_new_profile_typing's to check, not every script's), the name typed a
# key at a time (letters in lower case, as xdotool names their keys) and
# PLAY; waits up to 60 s for the player menu that a new profile leads to.
make_profile() {
    local i
    click_for_screen new_profile 60 640 238
    click_game 575 310
    for ((i = 0; i < ${#1}; i++)); do
        game_key "${1:i:1}"
    done
    click_for_screen player 60 417 356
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
    harness frames "$window" "$1" "$game_pid" || fail "the game presented no frames"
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
    point=$(harness point "$width" "$height" "$1" "$2")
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
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# pointer_at: "x y" of the system pointer on the screen.
pointer_at() {
    local WINDOW X Y SCREEN
    eval "$(xdotool getmouselocation --shell)"
    echo "$X $Y"
}

# picture_of <screen.png> "<left top width height>" <out.png>: the picture
# shown in that part of the screen (the largest centred 4:3 rectangle, as the
# game draws it), at 1024x768.
picture_of() {
    harness picture "$1" $2 "$3"
}

# measure <shot>: prints "reds centreY panelAt(475,56) pausedBox quitBox":
# the red pixels of the controlled rod's strip and their mean row, whether the
# score panel's colour stands under the score, and whether the pause box (its
# inner row at x 470) and the wider quit box (at x 400) are there.
measure() {
    harness measure "$1.png"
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

# pixel_is <shot> <x> <y> <colour>: whether the shot's pixel has that colour
# (a skin colour's name, such as panel or highlight, or rrggbb).
pixel_is() {
    harness pixel "$1.png" "$2" "$3" "$4"
}

# wait_for_menu_bar: takes shots ("menu") until the menus' top bar shows in
# the picture, the loading over; fails after 60 s or when the game ends.
wait_for_menu_bar() {
    local deadline=$((SECONDS + 60))
    until shot menu && pixel_is menu 500 20 panel; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no main menu within 60 s"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        sleep 0.5
    done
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
    harness write gamestate.dat profile:AB:-1:0:shadows=1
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
    until shot menu && pixel_is menu 500 20 panel && pixel_is menu 450 226 panel; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no main menu within 60 s"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        sleep 0.5
    done
    # Main menu: the profile's row lights up, then PLAY SELECTED PROFILE; the
    # player menu: the first opponent's row, then PLAY!
    click_until 330 261 "the profile could not be chosen" pixel_is clicked 450 262 highlight
    click_until 500 536 "no player menu" pixel_is clicked 300 206 panel
    sleep 2
    click_until 200 239 "the first opponent could not be chosen" pixel_is clicked 250 240 highlight
    click_until 548 456 "no match on screen" match_shown
}
