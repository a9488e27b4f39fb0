# The whole road with a game pad alone, no mouse or keyboard event sent: a
# virtual pad (the end-to-end switch VORLAN_TEST_PAD, which only the test
# build of the game holds) plugged in from the start -> main menu -> A on NEW
# PROFILE -> the name PAD written with the D-pad -> Start plays -> the player
# menu's focus on the first opponent, A starts the match -> the opponent
# concedes every ball (VORLAN_TEST_OPPONENTS_CONCEDE) and the match ends 5-0
# -> the player menu -> B back to the main menu -> the D-pad to QUIT GAME, A.
# The game must end with 0 and have saved the profile with its win.
# Heavy: it draws a match in software GL.
# Game: vorlan_test_game
source "$(dirname "$0")/../harness/lib.sh"

[ ! -e gamestate.dat ] || fail "the scratch directory already holds gamestate.dat"

# The pad's script: lines appended here are carried out between frames.
: >pad.txt
pad() {
    printf '%s\n' "$@" >>pad.txt
}
# tap <button>...: each button pressed for one frame and let go for one (the
# game polls the pad once a frame, so each press is read once, never
# repeated).
tap() {
    local button
    for button in "$@"; do
        pad "press $button" "frames 1" "release $button" "frames 1"
    done
}
# taps <count> <button>: the button tapped that many times.
taps() {
    local i
    for ((i = 0; i < $1; i++)); do
        tap "$2"
    done
}

start_game VORLAN_TEST_PAD="$PWD/pad.txt" VORLAN_TEST_OPPONENTS_CONCEDE=1
wait_for_window 30 >/dev/null
wait_for_screen main 60
harness probe --once main_menu no_profiles || fail "the main menu does not show an empty list"

# Without profiles the focus starts on NEW PROFILE.
tap a
wait_for_screen new_profile 60
# The field has the focus: up steps the letter at the caret from A on, right
# fixes it. P is the sixteenth letter, D the fourth.
taps 16 dpup
tap dpright
tap dpup dpright
taps 4 dpup
tap start
wait_for_screen player 60
harness probe --once one_opponent_open || fail "the player menu does not show exactly one opponent available"

# The focus starts on the strongest open opponent, the first; A plays him.
tap a
wait_for_screen not:player 60
harness probe unframed || fail "the match did not start"
wait_for_screen player 180
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the match: $(cat game.out)"
[ "$(harness state gamestate.dat)" = "$(printf 'profile PAD 0 0\nachievement PAD 0 0')" ] ||
    fail "the win was not saved: $(harness state gamestate.dat)"

# B is the player menu's way back.
tap b
wait_for_screen main 60
harness probe --once one_profile || fail "the main menu does not show the new profile"
# The profile stays selected, so the focus starts on PLAY SELECTED PROFILE;
# QUIT GAME, the last of the column of buttons, is its nearest to the right.
tap dpright a
wait_for_exit 60
[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME"
[ "$(harness state gamestate.dat)" = "$(printf 'profile PAD 0 0\nachievement PAD 0 0')" ] ||
    fail "QUIT GAME saved $(harness state gamestate.dat)"
grep -q "VORLAN_TEST_PAD" game.out && fail "the pad's script was refused: $(cat game.out)"
no_errors_logged
echo "the whole road with the pad alone: ok"
