# Heavy: it draws a match in software GL.
# A match pauses when the game's window loses the keyboard focus, and stays
# paused when the focus comes back, until the player resumes it with P. In a
# window, so the game keeps drawing while another window has the focus.
source "$(dirname "$0")/../harness/lib.sh"

# paused_is <shot> <0|1>: the pause box is (1) or is not (0) in the picture.
paused_is() {
    local paused
    read -r _ _ _ paused _ <<<"$(measure "$1")"
    [ "$paused" -eq "$2" ]
}

# wait_paused <name> <0|1> <what>: up to 60 s for the pause box to be there or gone.
wait_paused() {
    local deadline=$((SECONDS + 60))
    until wait_frames 3 && shot "$1" && paused_is "$1" "$2"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$3"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        sleep 0.5
    done
}

start_first_match --windowed
sleep 2
wait_paused playing 0 "the match is paused before anything happened"

# Another window takes the focus.
convert -size 200x200 xc:'#336699' other.png || fail "could not make the other window's picture"
display -geometry 200x200+0+0 -title other other.png 2>/dev/null &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null; _e2e_cleanup' EXIT
other=""
for ((i = 0; i < 100; i++)); do
    other=$(xdotool search --onlyvisible --name '^other$' 2>/dev/null | head -n 1)
    [ -z "$other" ] || break
    sleep 0.1
done
[ -n "$other" ] || fail "the other window did not appear"
xdotool windowfocus --sync "$other" 2>/dev/null || fail "could not give the other window the focus"
wait_paused away 1 "no pause box while another window has the focus"

# The focus comes back: still paused.
xdotool windowfocus --sync "$window" 2>/dev/null || fail "could not give the game the focus back"
wait_frames 3
sleep 1
wait_frames 3
shot back
paused_is back 1 || fail "the match went on when the focus came back"

# P resumes it, as any pause.
press p 4 0
paused_is pressed 0 || fail "P did not resume the match"

kill "$other_pid" 2>/dev/null
stop_game
no_errors_logged
echo "focus lost in a match: paused, and still paused when it came back: ok"
