# Ctrl+C in the terminal (SIGINT) and closing the terminal (SIGHUP) end the
# game the same orderly way as closing its window: "gamestate.dat" is saved
# and the status is 0.
source "$(dirname "$0")/../harness/lib.sh"

for signal in INT HUP; do
    rm -f gamestate.dat
    start_game
    wait_for_window 30 >/dev/null
    kill -"$signal" "$game_pid"
    wait_for_exit 30
    [ "$game_status" -eq 0 ] || fail "exit status $game_status after SIG$signal"
    [ -f gamestate.dat ] || fail "gamestate.dat was not written on the way out after SIG$signal"
done
echo "SIGINT and SIGHUP: ok"
