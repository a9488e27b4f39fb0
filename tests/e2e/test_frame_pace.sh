# Game: vorlan_test_game
# Heavy: a match drawn in software GL.
# Frames at the display's pace. Xvfb's display does not say its refresh rate,
# so the game holds itself to 60 frames a second; the software rasteriser's
# presents do not wait for any vertical blank, so the frame loop does it. In
# the main menu and in a match the presented frames per second stay at most
# that rate (a few percent over for the clock's grain); with --no-frame-limit
# the loop never holds a frame back. Out of sight, the game draws nothing and hardly runs.
# How many frames a busy machine manages is no behaviour of the game: the
# rates below the pace are printed, and bench/vorlan_bench_pace measures them.
source "$(dirname "$0")/../harness/lib.sh"

display_rate=60

# The test game keeps one line in the file presents: frames presented, and
# frames the loop held back for the pace.
presents_field() {
    local presented held
    read -r presented held < presents
    case $1 in
        presented) echo "$presented" ;;
        held) echo "$held" ;;
    esac
}

# presented_rate <seconds>: frames presented per second over that time.
presented_rate() {
    local before after
    before=$(presents_field presented)
    sleep "$1"
    after=$(presents_field presented)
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
[ "$limited" -gt $((display_rate * 50 / 100)) ] || echo "note: the main menu drew only $limited frames a second (a busy machine?)"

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
echo "back in sight: $shown frames a second"
[ "$shown" -gt 0 ] || fail "back in sight the game presented no frame"
stop_game

# Unlimited: the loop never holds a frame back, whatever rate the machine
# reaches.
start_game VORLAN_TEST_PRESENTS="$PWD/presents" -- --no-frame-limit
window=$(wait_for_window 30)
wait_main_menu
unlimited=$(presented_rate 3)
echo "main menu with --no-frame-limit: $unlimited frames a second"
[ "$unlimited" -gt 0 ] || fail "with --no-frame-limit the main menu presented no frame"
held=$(presents_field held)
[ "$held" -eq 0 ] || fail "with --no-frame-limit the frame loop held $held frames back"
stop_game
no_errors_logged
echo "frames at the display's pace, and unlimited when asked: ok"
