# A save that fails is shown on the screen the player is on, besides the log.
# Here gamestate.dat is a link into a folder that is not there (a save folder
# on a drive taken away), which no one can write, root included: the new
# profile is made and played, the player menu says in one line at its foot
# that the profiles could not be saved and why, error.txt names the file and
# the reason, and the main menu goes on saying it until a save succeeds.
source "$(dirname "$0")/../harness/lib.sh"

# count_line_pixels: pixels of the line's colour (the skin's highlight) in
# the middle of the bottom bar of screen.ppm, where the line stands.
count_line_pixels() {
    /usr/bin/python3 - <<'PY'
from PIL import Image
image = Image.open("screen.ppm").convert("RGB")
pixels = image.load()
print(sum(1 for y in range(733, 757) for x in range(250, 774)
          if all(abs(a - b) <= 3 for a, b in zip(pixels[x, y], (0xFB, 0xAB, 0x18)))))
PY
}

ln -s away/gamestate.dat gamestate.dat
start_game
window=$(wait_for_window 30)
wait_for_screen main 60
[ "$(count_line_pixels)" -lt 20 ] || fail "the main menu shows a line before any save failed"
xdotool windowfocus --sync "$window" 2>/dev/null

# A new profile, ANNA: the save fails.
make_profile anna
shown=$(count_line_pixels)
[ "$shown" -ge 100 ] || fail "the player menu does not show the failed save ($shown pixels of the line)"
# Back on the main menu the line stays: nothing has been saved since.
click_for_screen main 60 829 686
shown=$(count_line_pixels)
[ "$shown" -ge 100 ] || fail "the main menu does not show the failed save ($shown pixels of the line)"

kill -TERM "$game_pid"
wait_for_exit 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status: $(cat game.out)"
line="error: Could not save the game state to gamestate.dat (No such file or directory)."
grep -qxF "$line" error.txt || fail "error.txt holds: $(cat error.txt)"
[ -L gamestate.dat ] && [ ! -e away ] || fail "the link or its missing folder changed"
echo "a failed save: the line on screen and in the log: ok"
