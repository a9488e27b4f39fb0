# A match on screen with real input: from a started game with one profile,
# the main menu (the profile, PLAY SELECTED PROFILE) and the player menu (the
# first opponent, PLAY!) lead to the match; the HUD's frame rate shows the
# renderer drawing it at more than a few frames a second; the mouse shifts
# and turns the controlled rod, seen in the frame; P pauses (the box shows,
# the mouse moves nothing) and resumes; Esc asks the quit question, N
# resumes; Esc then Y leaves the match for the player menu.
# Heavy: it draws a match in software GL.
source "$(dirname "$0")/../harness/lib.sh"

start_first_match
sleep 2
wait_frames 2

# The frame rate the HUD shows: even here, in software GL on one thread of a
# machine busy with other tests (5 frames a second seen at a load of 45 on 8
# cores), a working renderer draws a match at a few frames a second; a broken
# one (a frame now and then, or none) shows 0 to 2. A busy machine holds a
# frame back now and then, so the best reading of 30 s counts.
best_rate=0
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ] && [ "$best_rate" -lt 3 ]; do
    shot rate
    rate=$(harness fps rate.png)
    [ "$rate" != none ] || fail "no frame rate on the HUD"
    [ "$rate" -le "$best_rate" ] || best_rate=$rate
    sleep 1
done
[ "$best_rate" -ge 3 ] || fail "the HUD shows at best $best_rate frames a second"
echo "the HUD shows $best_rate frames a second"
shot start
read -r reds0 row0 _ <<<"$(measure start)"

# The mouse shifts the controlled rod across the table (down the screen)...
move 0 20 6
shot shifted
read -r reds1 row1 _ <<<"$(measure shifted)"
[ "$row1" -gt $((row0 + 15)) ] || fail "the rod did not shift: its puppets' mean row $row0 -> $row1"
# ... and turns it: the feet swing out and the puppets cover more of the strip.
move 25 0 6
shot turned
read -r reds2 row2 _ <<<"$(measure turned)"
[ "$reds2" -gt $((reds1 * 3 / 2)) ] || fail "the rod did not turn: red pixels $reds1 -> $reds2"

# P pauses: the box shows and the mouse moves nothing.
press p 4 1
shot paused
read -r reds3 row3 score paused quit <<<"$(measure paused)"
[ "$paused" -eq 1 ] || fail "P showed no pause box"
move 0 -20 6
shot paused_moved
read -r reds4 row4 _ <<<"$(measure paused_moved)"
[ "$row4" -eq "$row3" ] && [ "$reds4" -eq "$reds3" ] || fail "the rod moved while paused: row $row3 -> $row4"
# P again resumes: the box is gone and the mouse works again.
press p 4 0
shot resumed
read -r reds5 row5 score paused quit <<<"$(measure resumed)"
[ "$paused" -eq 0 ] || fail "P did not resume the match"
move 0 -20 6
shot resumed_moved
read -r reds6 row6 _ <<<"$(measure resumed_moved)"
[ "$row6" -lt $((row5 - 15)) ] || fail "the rod did not move after resuming: row $row5 -> $row6"

# Esc asks; N closes the question and the match goes on.
press Escape 5 1
shot asked
read -r _ _ score paused quit <<<"$(measure asked)"
[ "$quit" -eq 1 ] || fail "Esc showed no quit question"
press n 5 0
shot answered_no
read -r _ _ score paused quit <<<"$(measure answered_no)"
[ "$quit" -eq 0 ] && [ "$paused" -eq 0 ] || fail "N did not close the question"

# Esc, then Y: the match fades out and is left.
press Escape 5 1
press y 3 0
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
shot left
read -r _ _ score paused quit <<<"$(measure left)"
[ "$score" -eq 0 ] && [ "$quit" -eq 0 ] || fail "the match is still on screen after Esc, Y"
deadline=$((SECONDS + 60))
until shot left && pixel_is left 300 206 panel; do
    [ "$SECONDS" -lt "$deadline" ] || fail "Esc, Y did not end on the player menu"
    sleep 0.5
done

stop_game
no_errors_logged
echo "menus to a match, rod shifted and turned, pause, quit question and back to the player menu: ok"
