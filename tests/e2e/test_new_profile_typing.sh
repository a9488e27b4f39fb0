# A new player's first profile with the keyboard alone: NEW PROFILE opens the
# field ready for typing (no click on it), Enter on the empty field shows
# "Profile name cannot be empty.", the first letter typed takes the message
# away, and Enter makes the profile and goes on to the player menu; the
# profile is saved and named as the one played last.
source "$(dirname "$0")/lib.sh"

# message_shown <shot>: whether the refusal stands in dark red at y 480.
message_shown() {
    /usr/bin/python3 - "$1.png" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
px = im.load()
red = sum(1 for y in range(480, 496) for x in range(200, 820)
          if all(abs(a - b) <= 3 for a, b in zip(px[x, y], (0x40, 0x08, 0x00))))
sys.exit(0 if red >= 20 else 1)
PY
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

[ "$(menus state gamestate.dat)" = "profile ZOE -1 0" ] || fail "saved: $(menus state gamestate.dat)"
[ "$(cat lastprofile)" = "ZOE" ] || fail "the profile played last is not named: $(od -c lastprofile)"
kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
echo "a profile typed without a click and made with Enter: ok"
