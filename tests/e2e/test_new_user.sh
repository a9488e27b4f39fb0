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
source "$(dirname "$0")/../harness/lib.sh"

# --- Reading the screen ------------------------------------------------------

# probe <condition...>: waits up to 60 s until every named condition holds on
# the screen (harness.py's CONDITIONS), checking about fifty times a second;
# groups separated by "then" must hold one after the other. With
# $probe_timing set it touches probe.ready once it watches and at the end
# prints the seconds since the time written in started.txt. Fails with the
# conditions' state.
probe() {
    if [ -n "${probe_timing:-}" ]; then
        harness probe --timing "$@"
    else
        harness probe "$@"
    fi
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
    harness caret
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

# state_bytes <sound> <soundVolume> <music> <musicVolume> <profile...>: the
# file with these settings, the given profiles (harness write's specs) and no
# achievements, in hex.
state_bytes() {
    harness write - "settings:$1:$2:$3:$4" "${@:5}"
}
# profile <name> <soundVolume> <rodSelection>: a profile with every other
# setting at a new profile's default (sound and music on, music 15, shadows
# on, boundaries off, click rotation 8, assisted on, sensitivities 8, rim on,
# no best level, best result 0, rotation direction 0).
profile() {
    echo "profile:$1:-1:0:shadows=1:volume=$2:rod=$3"
}
# wait_for_state <hex>: gamestate.dat holds exactly these bytes within 10 s.
wait_for_state() {
    local i
    for ((i = 0; i < 100; i++)); do
        [ -f gamestate.dat ] && [ "$(file_hex gamestate.dat)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "gamestate.dat is $( [ -f gamestate.dat ] && file_hex gamestate.dat || echo missing), expected $1"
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
anna_default=$(profile ANNA 15 1)
wait_for_state "$(state_bytes 1 15 1 15 "$anna_default")"

# The player menu: the first opponent open, the seven others locked.
harness probe --once one_opponent_open || fail "the player menu does not show exactly one opponent available"

# Back to the main menu to see the refusal of a taken name.
click 829 686                                     # QUIT TO MAIN MENU
probe main_menu one_profile || fail "the player menu did not return to the main menu"
click 640 238                                     # NEW PROFILE
probe new_profile no_message || fail "the new profile screen kept its message"
click 575 310
type_name "ANNA"
click 417 356
probe new_profile || fail "a taken name left the screen"
harness probe --once taken_name_message || fail "no message for a taken name"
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
anna_changed=$(profile ANNA 14 2)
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
[ "$(file_hex gamestate.dat)" = "$(state_bytes 1 14 1 15)" ] || fail "QUIT GAME saved $(file_hex gamestate.dat)"
no_errors_logged
echo "new user's road through the menus: ok"
