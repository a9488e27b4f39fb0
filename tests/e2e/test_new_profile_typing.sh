# A new player's first profile with the keyboard alone: NEW PROFILE opens the
# field ready for typing (no click on it), Enter on the empty field shows
# "Profile name cannot be empty.", the first letter typed takes the message
# away, and Enter makes the profile and goes on to the player menu; the
# profile is saved and named as the one played last. Back on the main menu, a
# second name typed straight after the click on NEW PROFILE, its first letter
# going down with the button's release, keeps every letter through the fades.
source "$(dirname "$0")/../harness/lib.sh"

# message_shown <shot>: whether the refusal stands in dark red at y 480.
message_shown() {
    [ "$(harness count "$1.png" 200 480 820 496 dark_red)" -ge 20 ]
}

# wait_for_message <yes|no>: the refusal shown or gone within 60 s.
wait_for_message() {
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        shot field
        if message_shown field; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat game.out)"
        sleep 0.3
    done
    fail "the refusal is not $( [ "$1" = yes ] && echo shown || echo gone) within 60 s"
}

start_game
window=$(wait_for_window 30)
xdotool windowfocus --sync "$window" 2>/dev/null
wait_for_screen main 60
click_for_screen new_profile 60 640 238          # NEW PROFILE, and no click on the field

game_key Return
wait_for_message yes
game_key z
wait_for_message no
game_key o
game_key e
game_key Return
wait_for_screen player 60

[ "$(harness state gamestate.dat)" = "profile ZOE -1 0" ] || fail "saved: $(harness state gamestate.dat)"
[ "$(cat lastprofile)" = "ZOE" ] || fail "the profile played last is not named: $(od -c lastprofile)"

click_for_screen main 60 829 686                 # QUIT TO MAIN MENU
game_cursor_to 640 238                           # NEW PROFILE
xdotool mousedown 1
wait_frames 3
xdotool mouseup 1 keydown a
wait_frames 3
xdotool keyup a
for key in n n a; do game_key "$key"; done
wait_for_screen new_profile 60                   # Enter acts once the screen is entered
game_key Return
wait_for_screen player 60
expected=$'profile ZOE -1 0\nprofile ANNA -1 0'
[ "$(harness state gamestate.dat)" = "$expected" ] || fail "typed at once, saved: $(harness state gamestate.dat)"
stop_game
no_errors_logged
echo "profiles typed without a click, one at once after NEW PROFILE, and made with Enter: ok"
