# Alt+Enter during a match, twice, with real keys: the game leaves the whole
# screen for a window of the picture's size and comes back, and the match
# goes on. Paused before each switch, the frame after it shows the same
# rods, score and pause box (read out of the window's picture, scaled back to
# 1024x768), and the picture fills the window or the screen, centred 4:3,
# black bars only outside it. In the window the running match holds the
# pointer inside; paused, it may leave. Resumed after the switches, the mouse
# still moves the rod.
# Xvfb screen: 1280x1024x24
# Heavy: it draws a match in software GL.
source "$(dirname "$0")/../harness/lib.sh"

# alt_enter: the chord as a player types it.
alt_enter() {
    xdotool keydown alt keydown Return
    sleep 0.2
    xdotool keyup Return keyup alt
}

# wait_for_box <left top width height>: the game's window stands there (the
# switch done), within 60 s, and has presented frames since.
wait_for_box() {
    local deadline=$((SECONDS + 60))
    until [ "$(window_box "$window")" = "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the window is at $(window_box "$window"), not at $1"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        sleep 0.2
    done
    wait_frames 3
}

# covers <shot> <left top width height>: the picture fills that part of the
# screen as the game scales it there (harness covers on the part).
covers() {
    local why left top width height
    read -r left top width height <<<"$2"
    why=$(harness covers "$1.screen.png" "$width" "$height" "$left" "$top") || fail "$1: $why"
}

# same_match <a> <b>: both shots show the paused match alike: the controlled
# rod's puppets (red pixels and their mean row), the score panel, the pause
# box, and the score's digits.
same_match() {
    local a b
    a=$(measure "$1")
    b=$(measure "$2")
    harness same-paused-match "$1.png" "$2.png" || fail "the match changed across the switch: $1 ($a) -> $2 ($b)"
}

# pointer_after_move <x> <y>: where the system pointer is after being sent
# to (x, y) of the screen.
pointer_after_move() {
    xdotool mousemove "$1" "$2"
    sleep 0.5
    pointer_at
}

screen_box="0 0 1280 1024"
window_place="128 128 1024 768" # the picture's own size, centred on the screen

start_first_match
wait_for_box "$screen_box"
sleep 2
press p 4 1
shot before
covers before "$screen_box"

# Full screen -> a window: the same paused match, the picture 1:1 in it.
alt_enter
wait_for_box "$window_place"
shot windowed
covers windowed "$window_place"
same_match before windowed
# Paused, the pointer may leave the window.
[ "$(pointer_after_move 5 5)" = "5 5" ] || fail "the paused match keeps the pointer in its window"

# Running in the window: the pointer stays inside, and the mouse moves the rod.
press p 4 0
read -r x y <<<"$(pointer_after_move 5 5)"
[ "$x" -ge 128 ] && [ "$x" -lt 1152 ] && [ "$y" -ge 128 ] && [ "$y" -lt 896 ] ||
    fail "the running match let the pointer leave its window: at $x,$y"
shot running
read -r _ row0 _ <<<"$(measure running)"
move 0 20 6
shot moved
read -r _ row1 _ <<<"$(measure moved)"
[ "$row1" -gt $((row0 + 15)) ] || fail "the rod did not follow the mouse in the window: row $row0 -> $row1"

# A window -> full screen: the same paused match, scaled onto the screen.
press p 4 1
shot window_paused
alt_enter
wait_for_box "$screen_box"
shot full
covers full "$screen_box"
same_match window_paused full
press p 4 0
move 0 -20 6
shot back
read -r _ row2 _ <<<"$(measure back)"
[ "$row2" -lt $((row1 - 15)) ] || fail "the rod did not follow the mouse after the switches: row $row1 -> $row2"

stop_game
no_errors_logged
echo "Alt+Enter twice during a match, frames in a window and on the screen, the match going on: ok"
