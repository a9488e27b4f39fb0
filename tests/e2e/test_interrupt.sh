# Ctrl+C in the terminal (SIGINT) ends the game the same orderly way as
# closing its window: "gamestate.dat" is saved and the status is 0.
source "$(dirname "$0")/lib.sh"

start_game
wait_for_window 30 >/dev/null
kill -INT "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGINT"
[ -f gamestate.dat ] || fail "gamestate.dat was not written on the way out"
echo "SIGINT: ok"
