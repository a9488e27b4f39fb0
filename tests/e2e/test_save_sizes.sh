# A "gamestate.dat" far larger than any the game writes is damage, and costs
# no more than a sound one: a profile named with 4 MB after a sound one, and
# a file of 20000 profiles. Each starts to the main menu as a small one does
# (the loader used to take a minute and gigabytes over the first), under the
# game's memory bound, keeps the file's bytes as gamestate.dat.damaged at the
# first save, and keeps what was sound before the damage: the first profile,
# the first eleven.
source "$(dirname "$0")/../harness/lib.sh"

# start_to_main_menu <what>: starts the game, waits for the main menu and ends
# the game with SIGTERM (which saves); prints nothing, sets peak_kb and
# seconds.
start_to_main_menu() {
    rm -f error.txt gamestate.dat.damaged*
    local started=$SECONDS
    start_game
    wait_for_screen main 60
    seconds=$((SECONDS - started))
    peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
    kill -TERM "$game_pid"
    wait_for_exit 30
    [ "$game_status" -eq 0 ] || fail "$1: exit status $game_status: $(cat game.out)"
    if ! ldd "$VORLAN_BIN" | grep -q libasan; then
        [ "$peak_kb" -lt $((300 * 1024)) ] || fail "$1: the game's memory peaked at ${peak_kb} kB"
    fi
}

# A sound profile AB, then one whose name is 4 MB long.
harness write gamestate.dat profile:AB:2:1 long-name:N:$((4 << 20)):2:1
cp gamestate.dat original.dat
start_to_main_menu "a 4 MB name"
cmp -s original.dat gamestate.dat.damaged || fail "a 4 MB name: no damaged copy of the file"
[ "$(harness state gamestate.dat)" = "profile AB 2 1" ] ||
    fail "a 4 MB name: the saved file holds $(harness state gamestate.dat)"
echo "a 4 MB name: main menu after ${seconds} s, peak ${peak_kb} kB, damaged copy kept"

# 20000 profiles.
harness write gamestate.dat numbered:P:20000:-1:0
cp gamestate.dat original.dat
start_to_main_menu "20000 profiles"
cmp -s original.dat gamestate.dat.damaged || fail "20000 profiles: no damaged copy of the file"
want=$(for i in $(seq 0 10); do echo "profile P$i -1 0"; done)
[ "$(harness state gamestate.dat)" = "$want" ] || fail "20000 profiles: the saved file holds $(harness state gamestate.dat)"
echo "20000 profiles ($(stat -c %s original.dat) bytes): main menu after ${seconds} s, peak ${peak_kb} kB, damaged copy kept"
