# The X server goes away while the main menu shows, after a profile was made
# through the menus: the game saves "gamestate.dat" (removed just before, so
# what is found was written on the way out), logs that it lost the
# connection to the display, and ends with status 1.
source "$(dirname "$0")/../harness/lib.sh"

start_game
wait_for_window 30 >/dev/null
wait_for_screen main 60
make_profile tom
click_for_screen main 60 829 686                  # QUIT TO MAIN MENU
[ "$(harness state gamestate.dat)" = "profile TOM -1 0" ] || fail "the new profile was not saved: $(harness state gamestate.dat)"
rm gamestate.dat error.txt 2>/dev/null

# The server of this test's display (run.sh names it).
kill -TERM "$VORLAN_XVFB_PID" || fail "could not stop the X server $VORLAN_XVFB_PID"
wait_for_exit 30
[ "$game_status" -eq 1 ] || fail "exit status $game_status after the display went away: $(cat game.out)"
grep -qi "lost the connection to the display" error.txt || fail "error.txt holds: $(cat error.txt 2>/dev/null)"
[ "$(harness state gamestate.dat)" = "profile TOM -1 0" ] || fail "gamestate.dat holds: $(harness state gamestate.dat)"
echo "display lost at the main menu: saved, logged, status 1: ok"
