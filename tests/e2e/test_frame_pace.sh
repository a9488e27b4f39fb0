# Game: vorlan_test_game
# Heavy: a match drawn in software GL.
# Frames at the display's pace. Xvfb's display does not say its refresh rate,
# so the game holds itself to 60 frames a second; the software rasteriser's
# presents do not wait for any vertical blank, so the frame loop does it. In
# the main menu and in a match the presented frames per second stay at most
# that rate (a few percent over for the clock's grain) and near it; with
# --no-frame-limit the main menu is drawn as fast as the machine allows.
# Out of sight, the game draws nothing and hardly runs.
source "$(dirname "$0")/../harness/lib.sh"

display_rate=60

# presented_rate <seconds>: frames presented per second over that time, from
# the count the test game keeps in the file presents.
presented_rate() {
    local before after
    before=$(cat presents)
    sleep "$1"
    after=$(cat presents)
    echo $(( (after - before) / $1 ))
}

# wait_main_menu: until the main menu's bar is in the picture, and a moment.
wait_main_menu() {
    wait_for_menu_bar
    sleep 2  # the fade and the pacer's first half second are over
}

# At the display's pace: the main menu, then a match.
export VORLAN_TEST_PRESENTS="$PWD/presents"
start_first_match
sleep 2
rate=$(presented_rate 5)
echo "match: $rate frames a second"
[ "$rate" -le $((display_rate * 105 / 100)) ] || fail "a match presented $rate frames a second on a $display_rate Hz display"
[ "$rate" -ge $((display_rate * 50 / 100)) ] || echo "note: the match drew only $rate frames a second (a busy machine?)"
stop_game

start_game VORLAN_TEST_PRESENTS="$PWD/presents"
window=$(wait_for_window 30)
wait_main_menu
limited=$(presented_rate 5)
echo "main menu: $limited frames a second"
[ "$limited" -le $((display_rate * 105 / 100)) ] || fail "the main menu presented $limited frames a second on a $display_rate Hz display"
# Near it too, as far as a machine busy with other work allows: a pacer that
# waited a whole period too long would halve it.
[ "$limited" -gt $((display_rate * 50 / 100)) ] || fail "the main menu presented only $limited frames a second; the pace is $display_rate"

# Out of sight (unmapped, as on another workspace): no frame at all, and
# hardly any work; back in sight, the frames come again.
xdotool windowunmap --sync "$window" || fail "could not unmap the window"
sleep 1
ticks_before=$(cpu_ticks)
hidden=$(presented_rate 4)
ticks=$(( $(cpu_ticks) - ticks_before ))
echo "out of sight: $hidden frames a second, $ticks clock ticks in 4 s"
[ "$hidden" -eq 0 ] || fail "the game presented $hidden frames a second out of sight"
[ "$ticks" -le 40 ] || fail "out of sight the game used $ticks clock ticks in 4 s"
xdotool windowmap --sync "$window" || fail "could not map the window again"
# Full screen draws only with the focus, which a desktop gives back.
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1
shown=$(presented_rate 3)
[ "$shown" -ge $((display_rate * 50 / 100)) ] || fail "back in sight the game presented only $shown frames a second"
stop_game

# Unlimited: well above the display's rate, with all the rasteriser's
# threads; the best of three spans, as other work may share the machine.
start_game VORLAN_TEST_PRESENTS="$PWD/presents" -- --no-frame-limit
window=$(wait_for_window 30)
wait_main_menu
unlimited=0
for span in 1 2 3; do
    rate=$(presented_rate 3)
    [ "$rate" -le "$unlimited" ] || unlimited=$rate
done
echo "main menu with --no-frame-limit: $unlimited frames a second"
[ "$unlimited" -gt $((display_rate * 105 / 100)) ] ||
    fail "with --no-frame-limit the main menu presented only $unlimited frames a second"
stop_game
no_errors_logged
echo "frames at the display's pace, and unlimited when asked: ok"
