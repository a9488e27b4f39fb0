# A ball stopped where only the player can reach it: the end-to-end switch
# VORLAN_TEST_BALL_AT (only in the test build of the game) rolls the ball to
# rest before the player's defence, as a ball played there stops. About 5 s
# later a line above the ball-spin row names the key D and the gamepad's Y;
# D puts the ball before the player's goalkeeper and the line goes. The
# pictures before the hint, with it and after D are kept in the build folder
# (e2e-pictures/) for a person to look at.
# Heavy: it draws a match in software GL.
# Game: vorlan_test_game
source "$(dirname "$0")/../harness/lib.sh"

# Where the ball shows on the 1024x768 picture through the match camera:
# resting before the defence at x 26 and before the goalkeeper at x 9.5, both
# at mid-width (the table's own units).
rest_x=252; keeper_x=121; ball_y=396

# ball_at <shot> <x> <y>: the ball's white leather stands around (x, y).
ball_at() {
    [ "$(harness bright "$1.png" $(($2 - 12)) $(($3 - 12)) $(($2 + 13)) $(($3 + 13)) 170)" -ge 15 ]
}

# hint_shown <shot>: the hint's panel (the HUD's panel colour) spans the band
# above the ball-spin row.
hint_shown() {
    [ "$(harness count "$1.png" 240 673 784 694 panel)" -ge 3000 ]
}

pictures="$VORLAN_BUILD_DIR/e2e-pictures"
mkdir -p "$pictures" || fail "no folder for the pictures"

export VORLAN_TEST_BALL_AT=26,33.2
start_first_match

# The kick-off ball first: placed, not played, it brings no hint. A red
# midfielder's shine can stand where the kick-off ball lay, so a picture in
# which the ball already rests before the defence is no sight of the kick-off
# ball: the switch moved it before a busy machine showed it, and the
# MatchScreen unit tests hold the kick-off case alone.
kickoff_x=479
deadline=$((SECONDS + 60))
until shot kickoff && ball_at kickoff $kickoff_x $ball_y && ! ball_at kickoff $rest_x $ball_y; do
    if ball_at kickoff $rest_x $ball_y; then
        echo "note: the kick-off ball was not seen before the switch moved it (a busy machine?)"
        kickoff_missed=1
        break
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "no kick-off ball within 60 s"
    sleep 0.2
done
if ! ball_at kickoff $rest_x $ball_y && hint_shown kickoff; then
    cp kickoff.png "$pictures/dead_ball_kickoff_hinted.png"
    fail "the hint shows for the kick-off ball (picture: e2e-pictures/dead_ball_kickoff_hinted.png)"
fi
# Then the ball comes to rest before the defence. It was put there after the
# last shot that showed it elsewhere was begun ($away) and before the first
# that shows it there was done ($there); a shot is read off the screen at
# some moment between its beginning and its end, which a busy machine draws
# apart. The hint comes 5 s after the stop, so no shot done within 4.5 s of
# $away shows it, and one begun by 20 s after $there does.
now() { date +%s.%N; }
# earlier_than <time> <since> <seconds>: time < since + seconds.
earlier_than() { awk -v t="$1" -v s="$2" -v d="$3" 'BEGIN { exit !(t < s + d) }'; }
away=$(now)
# When the ball already rested at the first look, when it stopped is unknown:
# only the hint's coming is checked.
[ -z "${kickoff_missed:-}" ] || away=0
deadline=$((SECONDS + 120))
while taken=$(now); shot resting; done=$(now); ! ball_at resting $rest_x $ball_y; do
    away=$taken
    [ "$SECONDS" -lt "$deadline" ] || fail "the ball did not come to rest before the defence within 120 s"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
    sleep 0.2
done
there=$done
if earlier_than "$done" "$away" 4.5; then
    hint_shown resting && fail "the hint shows as soon as the ball stops"
    cp resting.png "$pictures/dead_ball_before_hint.png"
fi
while shot early; done=$(now); earlier_than "$done" "$away" 4.5; do
    hint_shown early && fail "the hint shows within 4.5 s of the ball's stop"
    ball_at early $rest_x $ball_y && cp early.png "$pictures/dead_ball_before_hint.png"
    sleep 0.2
done
# A machine too busy to see the kick-off ball draws a frame or two a second
# and takes seconds for a shot of the screen: the hint is given longer there.
hint_limit=20
[ -z "${kickoff_missed:-}" ] || hint_limit=90
while taken=$(now); shot hinted; ! hint_shown hinted; do
    if ! earlier_than "$taken" "$there" "$hint_limit"; then
        cp hinted.png "$pictures/dead_ball_no_hint.png"
        fail "no hint within $hint_limit s of the ball's stop (picture: e2e-pictures/dead_ball_no_hint.png)"
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
    sleep 0.2
done
ball_at hinted $rest_x $ball_y || fail "the ball moved before the hint showed"
cp hinted.png "$pictures/dead_ball_hint_shown.png"

# D: the ball before the goalkeeper, and the hint gone.
game_key d
deadline=$((SECONDS + 60))
until shot after && ball_at after $keeper_x $ball_y && ! hint_shown after; do
    [ "$SECONDS" -lt "$deadline" ] || fail "D did not put the ball before the goalkeeper and take the hint away"
    sleep 0.2
done
ball_at after $rest_x $ball_y && fail "the ball still shows before the defence"
cp after.png "$pictures/dead_ball_after_d.png"

stop_game
no_errors_logged
echo "dead-ball hint after the ball's stop, gone with D, the ball at the goalkeeper: ok"
