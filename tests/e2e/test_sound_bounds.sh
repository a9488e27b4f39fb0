# Sound files that would cost far more than their size, in a copy of the data
# tree: a 20-byte kick.wav whose data chunk claims 2.7 GB, and music of
# one-byte packets (1 MB that decodes to 2 GB unbounded). The game starts to
# its main menu, names both files in one line each (error.txt and standard
# error), and its memory stays under 300 MB at its peak.
source "$(dirname "$0")/../harness/lib.sh"

rm resources
cp -rL "$VORLAN_SOURCE_DIR/resources" resources
hostile="$VORLAN_BUILD_DIR/tests/hostile_files"
"$hostile" wav resources/sounds/kick.wav || fail "could not write the WAV"
"$hostile" music resources/precalc/precalc.dat 500000 || fail "could not write the music"
[ "$(stat -c %s resources/sounds/kick.wav)" -eq 20 ] || fail "the WAV is not 20 bytes"
size=$(stat -c %s resources/precalc/precalc.dat)
[ "$size" -lt 1200000 ] || fail "the music is $size bytes"

start_game
wait_for_window 30 >/dev/null
wait_for_screen main 60
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status: $(cat game.out)"

# In sorted order: the music is loaded after the sounds.
expected="error: Loading music file: ./resources/precalc/precalc.dat failed (it decodes to more than five minutes of 48 kHz stereo)
error: Loading sound file: ./resources/sounds/kick.wav failed (The sound data was corrupt or truncated)"
[ "$(sort error.txt)" = "$expected" ] || fail "error.txt holds: $(cat error.txt)"
[ "$(grep '^error: ' game.out | sort)" = "$expected" ] || fail "standard error holds: $(cat game.out)"

# The sanitizers' own memory (shadow, quarantine) is no part of the game's.
if ldd "$VORLAN_BIN" | grep -q libasan; then
    echo "peak memory ${peak_kb} kB (sanitizer build: not held to the bound)"
else
    [ "$peak_kb" -lt $((300 * 1024)) ] || fail "the game's memory peaked at ${peak_kb} kB"
fi
echo "a WAV claiming 2.7 GB and music decoding to 2 GB: main menu, both named, peak ${peak_kb} kB: ok"
