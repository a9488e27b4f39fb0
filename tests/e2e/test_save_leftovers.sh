# A copy killed while saving leaves its temporary files beside the saves. The
# next start, once it holds the save folder's lock, removes them however
# young they are, those of the file of the profile played last too, and
# leaves every other name (a link at such a name included). A second copy,
# refused by the lock, removes nothing: what it finds may be the first one
# saving.
source "$(dirname "$0")/../harness/lib.sh"

# leftovers: the names beside the saves that a temporary file of theirs might
# take, sorted, on one line.
leftovers() {
    compgen -G 'gamestate.dat.tmp*'
    compgen -G 'lastprofile.tmp*'
} 2>/dev/null

harness write gamestate.dat profile:AB:-1:0
cp gamestate.dat before.dat
printf 'AB\n' > lastprofile
for name in gamestate.dat.tmp.Qx81Ze gamestate.dat.tmp.k2L9pA gamestate.dat.tmp lastprofile.tmp.aB3dE9 \
    gamestate.dat.tmpfile; do
    echo "cut short" > "$name"
done
echo mine > victim
ln -s victim gamestate.dat.tmp.link00

start_game
window=$(wait_for_window 30)
wait_for_screen main 60
left=$(leftovers | sort | tr '\n' ' ')
[ "$left" = "gamestate.dat.tmp.link00 gamestate.dat.tmpfile " ] || fail "left beside the saves: $left"
[ "$(cat victim)" = "mine" ] || fail "the link's target changed"
cmp -s gamestate.dat before.dat || fail "gamestate.dat changed at start"
[ "$(cat lastprofile)" = "AB" ] || fail "lastprofile changed at start: $(cat lastprofile)"
mv game.out first.out
first_pid=$game_pid

# As if the first copy were saving right now: a second copy leaves its file.
echo "being written" > gamestate.dat.tmp.Zz11Yy
start_game
watch_start_up_failure
[ "$game_status" -eq 1 ] || fail "the second copy ended with status $game_status: $(cat game.out)"
[ "$(cat gamestate.dat.tmp.Zz11Yy)" = "being written" ] || fail "the second copy removed the first one's file"

game_pid=$first_pid
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended: $(cat first.out)"
xdotool windowfocus --sync "$window" 2>/dev/null
quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "the first copy ended with status $game_status: $(cat first.out)"
echo "a killed save's leftovers: removed at start under the lock, left by a refused copy: ok"
