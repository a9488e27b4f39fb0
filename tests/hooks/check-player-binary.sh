#!/usr/bin/env bash
# The player's binary holds none of the end-to-end switches' names, so no
# player can turn one on; the test build of the game holds each of them,
# which shows that the search would find one.
#
#   check-player-binary.sh <vorlan> <vorlan_test_game>
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 <vorlan> <vorlan_test_game>" >&2
    exit 2
fi
player="$1"
test_build="$2"
switches=(VORLAN_TEST_OPPONENTS_CONCEDE VORLAN_TEST_OPPONENTS_SCORE VORLAN_TEST_BALL_AT VORLAN_TEST_D3D9 VORLAN_TEST_PRESENTS VORLAN_TEST_POINTER_FRAMES VORLAN_TEST_PAD)

for switch in "${switches[@]}"; do
    grep -q -a -F "$switch" "$test_build" || { echo "FAIL: $switch not found in $test_build" >&2; exit 1; }
    count=$(grep -c -a -F "$switch" "$player")
    [ "$count" -eq 0 ] || { echo "FAIL: $player holds $switch" >&2; exit 1; }
done
echo "the player's binary holds no end-to-end switch: ok"
