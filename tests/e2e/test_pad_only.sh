# The whole road with a game pad alone, no mouse or keyboard event sent: a
# virtual pad (the end-to-end switch VORLAN_TEST_PAD, which only the test
# build of the game holds) plugged in from the start -> main menu -> A on NEW
# PROFILE -> the name PAD written with the D-pad -> Start plays -> the player
# menu's focus on the first opponent, A starts the match against the
# computer playing as usual -> RB and LB fix the midfield rod -> the left
# stick shifts and turns it -> the right trigger winds it back and, let go,
# shoots -> Start pauses (the box shows, the stick moves nothing, nothing on
# the table moves) and, tapped between two frames, resumes -> the pad pulled
# out pauses the match, plugged in again it stays paused until Start, and
# plays -> Back asks the quit question, B answers no and the match goes on ->
# Back again, A answers yes -> the player menu -> B back to the main menu ->
# the D-pad to QUIT GAME, A. The game must end with 0, and gamestate.dat must
# hold the new profile byte for byte: the match was left unwon, so nothing
# else is saved.
# Heavy: it draws a match in software GL.
# Game: vorlan_test_game
source "$(dirname "$0")/../harness/lib.sh"

[ ! -e gamestate.dat ] || fail "the scratch directory already holds gamestate.dat"

# The file a new profile "PAD" leaves: the game's first settings, the profile
# with a new profile's settings (shadows on), no level won, no achievement.
expected=$(harness write - profile:PAD:-1:0:shadows=1)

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

# In the match the picture is read through measure (tests/harness/lib.sh):
# "reds row score paused quit" of a shot: the controlled rod's red pixels and
# their mean row, the score panel, the pause box, the quit question's box.
# until_shown <shot> <what> <test...>: shots until the test (given the shot's
# measure as reds, row, score, paused and quit) holds; fails after 60 s.
until_shown() {
    local name="$1" what="$2" deadline=$((SECONDS + 60))
    shift 2
    while :; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        shot "$name"
        read -r reds row score paused quit <<<"$(measure "$name")"
        "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "$what (last seen: $reds $row $score $paused $quit)"
        sleep 0.3
    done
}
playing() { [ "$score" -eq 1 ] && [ "$reds" -gt 1000 ] && [ "$paused" -eq 0 ] && [ "$quit" -eq 0 ]; }
paused_box() { [ "$score" -eq 1 ] && [ "$paused" -eq 1 ] && [ "$quit" -eq 0 ]; }
quit_box() { [ "$score" -eq 1 ] && [ "$quit" -eq 1 ]; }
row_above() { playing && [ "$row" -gt "$1" ]; }
row_below() { playing && [ "$row" -lt "$1" ]; }
reds_apart_from() { playing && { [ "$reds" -gt $(($1 * 6 / 5)) ] || [ "$reds" -lt $(($1 * 4 / 5)) ]; }; }
# still_paused <first> <second> <what>: two shots of the match paused, frames
# apart, show the same rod, the same score and the pause box, and not one
# pixel of the table (the ball, every figure) changed between them.
still_paused() {
    local why moved
    why=$(harness same-paused-match "$1.png" "$2.png" 2>&1) || fail "$3: $why"
    moved=$(compare -metric AE -fuzz 3% "$1.png[1024x600+0+90]" "$2.png[1024x600+0+90]" null: 2>&1)
    [ "${moved%% *}" = 0 ] || fail "$3: $moved pixels of the table changed"
}

start_game VORLAN_TEST_PAD="$PWD/pad.txt" LP_NUM_THREADS=1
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
until_shown start "the match did not start" playing
# The rod under the player's hand follows the ball (AUTO); RB takes the rod
# ahead of it, up to the attack, and LB the one behind: from the attack, the
# midfield. Fixed there, it stays under the hand wherever the ball goes.
tap rightshoulder rightshoulder rightshoulder leftshoulder
wait_frames 10
until_shown start "the match stopped on RB, LB" playing
start_row=$row

# The left stick down shifts the controlled rod across the table (down the
# screen), held until the frame shows it; to the right it turns the rod on
# and on: but for the few angles near its rest, the figures then cover
# clearly more or less of the strip than standing.
pad "axis lefty 20000"
until_shown shifted "the stick did not shift the rod (its figures' mean row was $start_row)" row_above $((start_row + 15))
pad "axis lefty 0" "frames 3"
wait_frames 3
until_shown still "the rod does not rest once the stick is let go" playing
still_reds=$reds
pad "axis leftx 12000"
until_shown turned "the stick did not turn the rod (red pixels were $still_reds)" reds_apart_from "$still_reds"
pad "axis leftx 0" "frames 3"
wait_frames 3

# The right trigger is the click shot: pulled, the rod winds back and is held
# there (its feet behind); let go, it swings through to the feet ahead and
# stays. Both stances are the same wherever the stick left the rod, and they
# look clearly apart.
pad "axis righttrigger 32767" "frames 10"
wait_frames 12
until_shown wound "the match stopped with the trigger pulled" playing
wound_reds=$reds
pad "axis righttrigger 0" "frames 10"
wait_frames 12
until_shown shot_through "the match stopped after the shot" playing
change=$((reds - wound_reds))
[ "${change#-}" -gt $((wound_reds / 5)) ] ||
    fail "the right trigger did not wind back and shoot (red pixels wound $wound_reds, after the shot $reds)"

# Start pauses: the box shows, the stick moves nothing, the score stands.
tap start
until_shown paused "Start showed no pause box" paused_box
pad "axis lefty -20000" "frames 10" "axis lefty 0"
wait_frames 12
shot paused_later
still_paused paused paused_later "the match went on while paused with Start"
# Start again resumes it, even pressed and let go between the same two
# frames: a tap shorter than a frame counts.
pad "press start" "release start"
until_shown resumed "Start tapped between two frames did not resume the match" playing

# The pad pulled out: the match pauses by itself.
pad unplug
until_shown unplugged "pulling the pad out did not pause the match" paused_box
wait_frames 10
shot unplugged_later
still_paused unplugged unplugged_later "the match went on with the pad pulled out"
# Without a pad the control line names the keys again.
controls() { harness count "$1.png" 145 744 610 760 highlight; }
[ "$(controls unplugged)" != "$(controls paused)" ] || fail "the control line still names the pad's buttons once it is out"
# Plugged in again, it stays paused until the player asks: Start resumes.
pad plug "frames 10"
wait_frames 12
shot plugged
still_paused unplugged plugged "the match went on when the pad came back before Start"
tap start
until_shown replugged "Start on the pad plugged in again did not resume the match" playing
[ "$(controls replugged)" = "$(controls paused)" ] || fail "the control line does not name the pad's buttons again"
# The pad plugged in again plays: the stick up shifts the rod back.
replugged_row=$row
pad "axis lefty -20000"
until_shown shifted_back "the pad plugged in again did not shift the rod" row_below $((replugged_row - 15))
pad "axis lefty 0" "frames 3"
wait_frames 3

# Back asks the quit question; B answers no and the match goes on.
tap back
until_shown asked "Back did not ask the quit question" quit_box
tap b
until_shown answered_no "B did not close the quit question" playing
# Back again, and A answers yes: the match is left for the player menu.
tap back
until_shown asked_again "Back did not ask the quit question again" quit_box
tap a
wait_for_screen player 60
kill -0 "$game_pid" 2>/dev/null || fail "the game ended leaving the match: $(cat game.out)"
[ "$(file_hex gamestate.dat)" = "$expected" ] ||
    fail "the match left saved $(harness state gamestate.dat): $(file_hex gamestate.dat)"

# B is the player menu's way back.
tap b
wait_for_screen main 60
harness probe --once one_profile || fail "the main menu does not show the new profile"
# The profile stays selected, so the focus starts on PLAY SELECTED PROFILE;
# QUIT GAME, the last of the column of buttons, is its nearest to the right.
tap dpright a
wait_for_exit 60
[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME"
[ "$(file_hex gamestate.dat)" = "$expected" ] ||
    fail "QUIT GAME saved $(harness state gamestate.dat): $(file_hex gamestate.dat), expected $expected"
grep -q "VORLAN_TEST_PAD" game.out && fail "the pad's script was refused: $(cat game.out)"
no_errors_logged
echo "the whole road with the pad alone: ok"
