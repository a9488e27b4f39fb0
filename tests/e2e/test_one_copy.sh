# One running copy per save folder. With a copy of the game running, a second
# one started on the same saves says on standard error, in error.txt and in
# a box titled "Error" that Vorlan is already running with these saves, and
# ends with status 1 without touching gamestate.dat; the first goes on, makes
# a profile and quits, and the file holds it beside the profile it had. A
# copy ended by kill -9 leaves nothing that stops the next start.
source "$(dirname "$0")/../harness/lib.sh"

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
watch_start_up_failure
[ "$game_status" -eq 1 ] || fail "the second copy ended with status $game_status: $(cat game.out)"
line="error: Vorlan is already running with these saves ($(pwd -P)); this copy ends without touching them."
[ "$(grep '^error: ' game.out)" = "$line" ] || fail "standard error holds: $(cat game.out)"
[ "$(cat error.txt)" = "$line" ] || fail "error.txt holds: $(cat error.txt)"
grep -qxF "Error: ${line#error: }" game.out || fail "no message box was asked for: $(cat game.out)"
cmp -s gamestate.dat before.dat || fail "the second copy changed gamestate.dat"
[ "$(stat -c %Y gamestate.dat)" = "$(date -d '2000-01-01' +%s)" ] || fail "the second copy wrote gamestate.dat"
[ -z "$(compgen -G 'gamestate.dat?*')" ] || fail "the second copy left files: $(compgen -G 'gamestate.dat?*')"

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
echo "one copy per save folder: the second refused, the first undisturbed, none after kill -9: ok"
