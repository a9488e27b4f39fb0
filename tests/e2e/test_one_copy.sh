# One running copy per save folder. With a copy of the game running, a second
# one started on the same saves says on standard error, in error.txt and in
# a box titled "Error" that Vorlan is already running with these saves, and
# ends with status 1 without touching gamestate.dat; the first goes on, makes
# a profile and quits, and the file holds it beside the profile it had. A
# copy ended by kill -9 leaves nothing that stops the next start.
#
# The box (found by its process, whatever the locale makes of its title)
# shows above the running copy's window on a server without a window manager,
# as this one is, also when both copies start at once and the running one's
# window comes up after the box; SIGTERM and SIGINT end a copy waiting in it
# at once, with status 1; and over a long save folder its lines are wrapped so
# that it fits on the screen, the message itself unchanged.
source "$(dirname "$0")/../harness/lib.sh"

# The box's face, as the platform layer paints it (platform/X11MessageBox.cpp).
box_face=E4E2DE

# Processes of the test's own besides game_pid, ended with it.
other_pids=()
trap '_e2e_cleanup; for pid in "${other_pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done' EXIT

# box_on_top <box> <what>: the box is the topmost window of the screen and a
# screen shot shows its face over most of its place, not a game's picture.
box_on_top() {
    local box="$1" what="$2" top WINDOW X Y WIDTH HEIGHT SCREEN face
    # xwininfo lists the root's children from the top of the stack down.
    top=$(xwininfo -root -children | awk '/^ +0x[0-9a-f]+ / { print $1; exit }')
    [ -n "$top" ] && [ "$((top))" = "$box" ] ||
        fail "$what: the box is not the topmost window: $(xwininfo -root -children | grep '^ *0x')"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    import -window root box.png || fail "could not read the screen back"
    face=$(harness count box.png "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) "$box_face")
    [ "$((face * 2))" -gt "$((WIDTH * HEIGHT))" ] ||
        fail "$what: the screen shows the box's face on $face of its $((WIDTH * HEIGHT)) pixels"
}

harness write gamestate.dat profile:AB:-1:0
cp gamestate.dat before.dat

start_game
first_pid=$game_pid
window=$(wait_for_window 30)
wait_for_screen main 60
# The first copy keeps writing to its own output.
mv game.out first.out

touch -d '2000-01-01' gamestate.dat
rm -f error.txt
start_game
box=$(wait_for_message_box 30)
box_on_top "$box" "over the running copy"
watch_start_up_failure
[ "$game_status" -eq 1 ] || fail "the second copy ended with status $game_status: $(cat game.out)"
line="error: Vorlan is already running with these saves ($(pwd -P)); this copy ends without touching them."
[ "$(grep '^error: ' game.out)" = "$line" ] || fail "standard error holds: $(cat game.out)"
[ "$(cat error.txt)" = "$line" ] || fail "error.txt holds: $(cat error.txt)"
grep -qxF "Error: ${line#error: }" game.out || fail "no message box was asked for: $(cat game.out)"
cmp -s gamestate.dat before.dat || fail "the second copy changed gamestate.dat"
[ "$(stat -c %Y gamestate.dat)" = "$(date -d '2000-01-01' +%s)" ] || fail "the second copy wrote gamestate.dat"
[ -z "$(compgen -G 'gamestate.dat?*')" ] || fail "the second copy left files: $(compgen -G 'gamestate.dat?*')"

# A copy waiting in the box is ended from the terminal at once, as refused.
for signal in TERM INT; do
    start_game
    wait_for_message_box 30 >/dev/null
    kill -"$signal" "$game_pid"
    wait_for_exit 10
    [ "$game_status" -eq 1 ] || fail "SIG$signal in the box: status $game_status: $(cat game.out)"
done
cmp -s gamestate.dat before.dat || fail "a copy ended in its box changed gamestate.dat"

# The first copy was not disturbed: NEW PROFILE, the name field, ANNA, PLAY,
# QUIT TO MAIN MENU, QUIT GAME.
game_pid=$first_pid
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended: $(cat first.out)"
xdotool windowfocus --sync "$window" 2>/dev/null
make_profile anna
click_for_screen main 60 829 686
quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "the first copy ended with status $game_status: $(cat first.out)"
[ "$(harness state gamestate.dat)" = "profile AB -1 0
profile ANNA -1 0" ] || fail "the saved file holds: $(harness state gamestate.dat)"

# Killed outright, a copy leaves nothing behind that keeps the next one out.
start_game
wait_for_window 30 >/dev/null
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
rm -f error.txt
start_game
wait_for_window 30 >/dev/null
wait_for_screen main 60
quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "the start after kill -9 ended with status $game_status: $(cat game.out)"
[ ! -s error.txt ] || fail "the start after kill -9 logged: $(cat error.txt)"

# Two copies started at once: the running one's window shows and is raised
# after the other's box went up, and the box comes back above it.
resources=$(readlink -f resources)
mkdir both
ln -s "$resources" both/resources
cd both
start_game
one=$game_pid
mv game.out one.out
start_game
two=$game_pid
other_pids+=("$one" "$two")
loser=""
for ((i = 0; i < 300; i++)); do
    for game_pid in "$one" "$two"; do
        message_box >/dev/null && loser=$game_pid
    done
    [ -z "$loser" ] || break
    sleep 0.1
done
[ -n "$loser" ] || fail "neither copy showed a box: $(cat one.out game.out)"
winner=$one
[ "$loser" = "$one" ] && winner=$two
game_pid=$winner
wait_for_window 30 >/dev/null
wait_for_menu_bar
game_pid=$loser
box_on_top "$(message_box)" "two copies started at once"
kill -TERM "$loser"
wait_for_exit 10
[ "$game_status" -eq 1 ] || fail "the copy refused at the same start ended with status $game_status"
game_pid=$winner
stop_game
cd ..

# Over a long save folder the box wraps its lines to the screen's width.
long=$(pwd -P)/the-saves-of-a-player-who-keeps-long-folder-names
long=$long/$(basename "$long")-again/$(basename "$long")-and-again/$(basename "$long")-once-more
mkdir -p "$long"
ln -s "$resources" "$long/resources"
# The running copy is played by this script, which holds the folder's lock.
exec {held}<"$long"
flock -n "$held" || fail "could not lock $long"
cd "$long"
start_game
box=$(wait_for_message_box 30)
eval "$(xdotool getwindowgeometry --shell "$box")"
read -r screen_width screen_height <<<"$(xdotool getdisplaygeometry)"
[ "$X" -ge 0 ] && [ "$((X + WIDTH))" -le "$screen_width" ] ||
    fail "the box at $X, $WIDTH pixels wide, is not within the $screen_width-pixel screen"
watch_start_up_failure
[ "$game_status" -eq 1 ] || fail "the copy over the long folder ended with status $game_status: $(cat game.out)"
grep -qxF "Error: Vorlan is already running with these saves ($long); this copy ends without touching them." game.out ||
    fail "the message changed: $(cat game.out)"
cd - >/dev/null
exec {held}<&-
echo "one copy per save folder: the second refused in a box above the first, ended by signals, wrapped to the screen; the first undisturbed, none after kill -9: ok"
