# The game opens its window titled "Vorlan" with the game's icon, keeps
# running frames, and ends with status 0 when it is asked to terminate, after
# saving "gamestate.dat" and closing its sound device.
source "$(dirname "$0")/../harness/lib.sh"

start_game
window=$(wait_for_window 30)

# Icon resource 1 is made of our icon pictures; the window manager gets the largest.
if [ -f resources/textures/icon48.png ]; then
    xprop -id "$window" _NET_WM_ICON | head -n 1 | grep -q 'Icon (48 x 48)' ||
        fail "the window has no 48 x 48 icon: $(xprop -id "$window" _NET_WM_ICON | head -n 1)"
fi

# The loop renders whenever no message waits, so a live game keeps using CPU.
before=$(cpu_ticks)
sleep 1
after=$(cpu_ticks)
[ "$after" -gt "$before" ] || fail "the game ran no frames in a second"
[ "$(visible_window_count)" -eq 1 ] || fail "expected exactly one game window"

stop_game
# The scratch directory started without player data, so the window's
# destruction writes the empty state: sound and music on at volume 15, no
# profiles, no achievements, 18 bytes.
[ -f gamestate.dat ] || fail "gamestate.dat was not written on SIGTERM"
state=$(file_hex gamestate.dat)
[ "$state" = "010f000000010f0000000000000000000000" ] || fail "unexpected gamestate.dat: $state"
[ -z "$(compgen -G 'gamestate.dat.tmp*')" ] || fail "the temporary save file was left behind"
# The sound device is closed on the way out, so OpenAL has nothing to say.
! grep -q "not closed" game.out || fail "a sound device was left open: $(cat game.out)"
echo "window, frames, SIGTERM and saved state: ok"
