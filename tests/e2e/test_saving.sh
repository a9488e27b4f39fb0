# The game's save on the way out loses nothing: a cut "gamestate.dat" is kept
# byte for byte as "gamestate.dat.damaged" before it is replaced (a sound one
# makes no such copy), the next damaged one as "gamestate.dat.damaged.1"; a
# save keeps the file's permissions, and a read-only file is not saved over;
# a symbolic link is saved through to its target; and a directory in the way
# cannot be read: it is logged under its own name, the main menu says so in a
# line, and nothing is saved over it.
source "$(dirname "$0")/../harness/lib.sh"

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

# no_temporary_files: fails when a save's temporary file was left behind.
no_temporary_files() {
    local left
    left=$(compgen -G 'gamestate.dat.tmp*'; compgen -G 'saves/*.tmp*')
    [ -z "$left" ] || fail "a temporary file was left behind: $left"
}

# A sound file: the header, one default profile "AB", no achievements.
empty_state=010f000000010f0000000000000000000000
harness write sound.dat profile:AB:-1:0:shadows=1
[ "$(stat -c %s sound.dat)" -eq 66 ] || fail "the sound fixture is $(stat -c %s sound.dat) bytes"
sound_state=$(file_hex sound.dat)

# Sound: saved back as it was, no copy, nothing logged.
cp sound.dat gamestate.dat
run_until_terminated
[ "$(file_hex gamestate.dat)" = "$sound_state" ] || fail "a sound file changed: $(file_hex gamestate.dat)"
[ ! -e gamestate.dat.damaged ] || fail "a sound file was kept as damaged"
[ ! -s error.txt ] || fail "errors were logged for a sound file: $(cat error.txt)"

# Cut inside its profile: the header is kept, the profile is lost from the
# game but not from the disk.
head -c 40 sound.dat > gamestate.dat
cp gamestate.dat cut.dat
run_until_terminated
cmp -s cut.dat gamestate.dat.damaged || fail "gamestate.dat.damaged is not the cut file: $(file_hex gamestate.dat.damaged)"
[ "$(file_hex gamestate.dat)" = "$empty_state" ] || fail "the cut file was saved as $(file_hex gamestate.dat)"
line="error: gamestate.dat could not be read whole; its original bytes are kept in gamestate.dat.damaged."
[ "$(cat error.txt)" = "$line" ] || fail "error.txt holds: $(cat error.txt)"
grep -qxF "$line" game.out || fail "the line did not reach standard error: $(cat game.out)"

# A second damaged file gets a copy of its own; the first copy stays.
head -c 12 sound.dat > gamestate.dat
cp gamestate.dat cut2.dat
run_until_terminated
cmp -s cut.dat gamestate.dat.damaged || fail "the first copy changed: $(file_hex gamestate.dat.damaged)"
cmp -s cut2.dat gamestate.dat.damaged.1 || fail "gamestate.dat.damaged.1 is not the second cut file"
line="error: gamestate.dat could not be read whole; its original bytes are kept in gamestate.dat.damaged.1."
[ "$(cat error.txt)" = "$line" ] || fail "error.txt holds: $(cat error.txt)"
rm gamestate.dat gamestate.dat.damaged gamestate.dat.damaged.1

# A private file stays private. A read-only one is not stored over at all,
# not even replaced by the same bytes: the very same file stays, and the
# failed save is logged as any other.
for mode in 600 444; do
    cp sound.dat gamestate.dat
    chmod "$mode" gamestate.dat
    inode=$(stat -c %i gamestate.dat)
    run_until_terminated
    [ "$(stat -c %a gamestate.dat)" = "$mode" ] || fail "a $mode file was saved as $(stat -c %a gamestate.dat)"
    [ "$(file_hex gamestate.dat)" = "$sound_state" ] || fail "the $mode file holds $(file_hex gamestate.dat)"
    if [ "$mode" = 444 ]; then
        [ "$(stat -c %i gamestate.dat)" = "$inode" ] || fail "the read-only file was replaced"
        line="error: Could not save the game state to gamestate.dat (Permission denied)."
        [ "$(cat error.txt)" = "$line" ] || fail "error.txt holds: $(cat error.txt)"
    fi
    rm -f gamestate.dat
done
no_temporary_files

# A symbolic link: the target gets the save, the link stays.
mkdir saves
: > saves/mine.dat
ln -s saves/mine.dat gamestate.dat
run_until_terminated
[ -L gamestate.dat ] || fail "the link was replaced"
[ "$(file_hex saves/mine.dat)" = "$empty_state" ] || fail "the link's target holds $(file_hex saves/mine.dat)"
no_temporary_files
rm gamestate.dat

# A directory in the way cannot be read: it is named in the log, the main
# menu says in dark red below its buttons that nothing will be saved over
# the profiles, and nothing is.
mkdir gamestate.dat
echo mine > gamestate.dat/keep.txt
rm -f error.txt
start_game
wait_for_window 30 >/dev/null
wait_for_screen main 60
dark_red=$(harness count screen.ppm 200 574 824 592 dark_red)
[ "$dark_red" -ge 200 ] || fail "the main menu does not show the line about the unreadable file: $dark_red dark red pixels"
kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status: $(cat game.out)"
line="error: gamestate.dat could not be read (Is a directory); it is left as it is, and nothing is saved in this run."
[ "$(cat error.txt)" = "$line" ] || fail "error.txt holds: $(cat error.txt)"
[ "$(ls gamestate.dat)" = "keep.txt" ] && [ "$(cat gamestate.dat/keep.txt)" = "mine" ] ||
    fail "the directory's contents changed"
[ -z "$(compgen -G 'gamestate.dat?*')" ] || fail "something was saved beside it: $(compgen -G 'gamestate.dat?*')"
echo "saving: damaged copies, sound file, kept permissions, a read-only file left, link and an unreadable file: ok"
