# The game's save on the way out loses nothing: a cut "gamestate.dat" is kept
# byte for byte as "gamestate.dat.damaged" before it is replaced (a sound one
# makes no such copy), a symbolic link is saved through to its target, and a
# directory in the way is logged under its own name and left as it was.
source "$(dirname "$0")/lib.sh"

# run_until_terminated: starts the game, ends it with SIGTERM once its window
# shows, and expects the normal end.
run_until_terminated() {
    rm -f error.txt
    start_game
    wait_for_window 30 >/dev/null
    kill -TERM "$game_pid"
    wait_for_exit 30
    [ "$game_status" -eq 0 ] || fail "exit status $game_status: $(cat game.out)"
}

# bytes <file>: the file as hex.
bytes() {
    od -An -v -tx1 "$1" | tr -d ' \n'
}

# A sound file: the header, one default profile "AB", no achievements.
empty_state=010f000000010f0000000000000000000000
sound_state=010f000000010f000000   # sound and music on at 15
sound_state+=01000000              # one profile
sound_state+=020000004142          # "AB"
sound_state+=010f000000010f000000  # its sound and music on at 15
sound_state+=0100080000000100000001080000000800000001  # shadows to rim
sound_state+=ffffffff0000000000000000  # best level, best result, rotation
sound_state+=00000000              # no achievements
/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$sound_state" > sound.dat
[ "$(stat -c %s sound.dat)" -eq 66 ] || fail "the sound fixture is $(stat -c %s sound.dat) bytes"

# Sound: saved back as it was, no copy, nothing logged.
cp sound.dat gamestate.dat
run_until_terminated
[ "$(bytes gamestate.dat)" = "$sound_state" ] || fail "a sound file changed: $(bytes gamestate.dat)"
[ ! -e gamestate.dat.damaged ] || fail "a sound file was kept as damaged"
[ ! -s error.txt ] || fail "errors were logged for a sound file: $(cat error.txt)"

# Cut inside its profile: the header is kept, the profile is lost from the
# game but not from the disk.
head -c 40 sound.dat > gamestate.dat
cp gamestate.dat cut.dat
run_until_terminated
cmp -s cut.dat gamestate.dat.damaged || fail "gamestate.dat.damaged is not the cut file: $(bytes gamestate.dat.damaged)"
[ "$(bytes gamestate.dat)" = "$empty_state" ] || fail "the cut file was saved as $(bytes gamestate.dat)"
line="error: gamestate.dat could not be read whole; its original bytes are kept in gamestate.dat.damaged."
[ "$(cat error.txt)" = "$line" ] || fail "error.txt holds: $(cat error.txt)"
grep -qxF "$line" game.out || fail "the line did not reach standard error: $(cat game.out)"
rm gamestate.dat gamestate.dat.damaged

# A symbolic link: the target gets the save, the link stays.
mkdir saves
: > saves/mine.dat
ln -s saves/mine.dat gamestate.dat
run_until_terminated
[ -L gamestate.dat ] || fail "the link was replaced"
[ "$(bytes saves/mine.dat)" = "$empty_state" ] || fail "the link's target holds $(bytes saves/mine.dat)"
[ ! -e saves/mine.dat.tmp ] && [ ! -e gamestate.dat.tmp ] || fail "a temporary file was left behind"
rm gamestate.dat

# A directory in the way: the save fails under the player's name for it.
mkdir gamestate.dat
echo mine > gamestate.dat/keep.txt
run_until_terminated
[ "$(cat error.txt)" = "error: Could not save the game state to gamestate.dat (Is a directory)." ] ||
    fail "error.txt holds: $(cat error.txt)"
[ "$(cat gamestate.dat/keep.txt)" = "mine" ] || fail "the directory's contents changed"
[ ! -e gamestate.dat.tmp ] || fail "the temporary file was left behind"
echo "saving: damaged copy, sound file, link and directory in the way: ok"
