# From the main menu, with the mouse moved and clicked as a player does: the
# credits and BACK; the best achievements of a prepared game state, one row
# per achievement with its opponent's picture and the rest empty, and BACK;
# then QUIT GAME saves the state as it was read.
source "$(dirname "$0")/../harness/lib.sh"

harness write gamestate.dat profile:ANNA:3:1 profile:BEN:0:2 \
    achievement:ANNA:3:1 achievement:ANNA:2:0 achievement:BEN:0:2
before=$(harness state gamestate.dat)

start_game
wait_for_window 30 >/dev/null
wait_for_screen main 60

# Button centres, screen pixels.
creators="640 380"; best="640 332"; back_credits="80 396"; back_best="512 566"

click_for_screen creators 60 $creators
click_for_screen main 60 $back_credits

click_for_screen best 60 $best
mapfile -t rows < <(harness rows screen.ppm)
[ "${#rows[@]}" -eq 10 ] || fail "the table was not read: ${rows[*]}"
for i in 0 1 2; do
    [ "${rows[$i]}" != "-" ] || fail "row $((i + 1)) shows no picture"
done
for i in 3 4 5 6 7 8 9; do
    [ "${rows[$i]}" = "-" ] || fail "row $((i + 1)) is not empty"
done
harness alike "${rows[0]}" "${rows[1]}" || harness alike "${rows[1]}" "${rows[2]}" || harness alike "${rows[0]}" "${rows[2]}" &&
    fail "the three beaten opponents do not show three pictures"
click_for_screen main 60 $back_best

quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME"
[ "$(harness state gamestate.dat)" = "$before" ] || fail "the saved state changed: $(harness state gamestate.dat)"
no_errors_logged
echo "credits and best achievements from the main menu: ok"
