# Started from a folder without the data tree (resources/) and with no
# installed data beside the executable, the game says so in one line that
# names every place it looked and the file it missed, before "Could not
# initialize game."; the window is never shown and the status is 1. The
# working folder is not the game's, so the lines go to standard error and to
# error.txt in the XDG state folder (made with mode 0700), never to the
# working folder. Named with VORLAN_DATA_DIR, a folder without the data is
# the only place looked in. A log folder that cannot be made ends the
# start-up with a line naming it, on standard error alone.
source "$(dirname "$0")/../harness/lib.sh"

installed="$(dirname "$(dirname "$(readlink -f "$VORLAN_BIN")")")/share/vorlan"
[ ! -e "$installed" ] || fail "$installed exists, so the game would find data there"
mkdir elsewhere home
home="$(pwd -P)/home"
cd elsewhere

# expect_failed_start <expected lines> <error.txt or -> [env assignments...]
expect_failed_start() {
    local expected="$1" log="$2"
    shift 2
    start_game -u XDG_DATA_HOME -u XDG_STATE_HOME -u VORLAN_DATA_DIR "HOME=$home" "$@"
    watch_start_up_failure
    [ "$window_shown" -eq 0 ] || fail "a window was shown ($*)"
    [ "$game_status" -eq 1 ] || fail "exit status $game_status ($*)"
    [ "$(grep '^error: ' game.out)" = "$expected" ] || fail "standard error holds: $(cat game.out)"
    if [ "$log" != - ]; then
        [ "$(cat "$log")" = "$expected" ] || fail "$log holds: $(cat "$log")"
        rm "$log"
    fi
    [ "$(ls -A)" = "game.out" ] || fail "files were left in the working folder: $(ls -A)"
}

expect_failed_start "error: The game's data was not found: looked in $(pwd -P) and $installed for resources/. Start Vorlan from the folder that holds resources/, or name that folder in VORLAN_DATA_DIR.
error: Could not initialize game." "$home/.local/state/vorlan/error.txt"
for folder in "$home/.local" "$home/.local/state" "$home/.local/state/vorlan" "$home/.local/share/vorlan"; do
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder has mode $(stat -c %a "$folder")"
done

expect_failed_start "error: The game's data was not found: looked in $home for resources/. Start Vorlan from the folder that holds resources/, or name that folder in VORLAN_DATA_DIR.
error: Could not initialize game." "$home/state/vorlan/error.txt" "VORLAN_DATA_DIR=$home" "XDG_STATE_HOME=$home/state"

: > "$home/in-the-way"
expect_failed_start "error: Could not make the folder $home/in-the-way/vorlan for the error log (Not a directory).
error: Could not initialize game." - "XDG_STATE_HOME=$home/in-the-way"
echo "started from another folder: ok"
