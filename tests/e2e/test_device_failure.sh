# A display without 1024x768 (made so through the test build's switch) ends
# start-up at the device step: the message is shown in a box titled "Error"
# and logged with the current mode, then the available modes, then "Could not
# initialize game."; the game window is never shown and the status is 1.
# Game: vorlan_test_game
source "$(dirname "$0")/../harness/lib.sh"

start_game VORLAN_TEST_D3D9=nomode
watch_start_up_failure
[ "$window_shown" -eq 0 ] || fail "the game window was shown"
[ "$game_status" -eq 1 ] || fail "exit status $game_status"

message="Resolution 1024x768 is not available with the display format D3DFMT_X8R8G8B8 on this video device. Current display mode: width: 1280 height: 1024 format: 22 refreshRate: 60"
grep -qxF "Error: $message" game.out || fail "no message box was asked for: $(cat game.out)"
expected="error: $message
error: Available resolutions in D3DFMT_X8R8G8B8:
error: width: 800 height: 600 format: 22 refreshRate: 60
error: width: 1280 height: 1024 format: 22 refreshRate: 60
error: Could not initialize game."
[ "$(cat error.txt)" = "$expected" ] || fail "error.txt holds: $(cat error.txt)"
# Each line of the log reached the terminal as well, in the same order.
[ "$(grep '^error: ' game.out)" = "$expected" ] || fail "standard error holds: $(cat game.out)"
echo "device failure at start-up: ok"
