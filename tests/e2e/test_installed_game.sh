# The installed game, as a player on a Linux system runs it: installed with
# cmake --install into a scratch prefix that is then moved elsewhere (the
# game finds its data from its own folder, not from where it was installed
# to), started from an empty working folder with HOME and the XDG folders
# pointed at scratch folders. A profile made through the menus and QUIT GAME
# leave the saved file in $XDG_DATA_HOME/vorlan/ with the profile in it, the
# folders the game made have mode 0700, nothing was logged, and the working
# folder holds nothing but the test's own files.
source "$(dirname "$0")/../harness/lib.sh"

cmake --install "$VORLAN_BUILD_DIR" --prefix "$VORLAN_SCRATCH/prefix" >install.log 2>&1 ||
    fail "cmake --install failed: $(cat install.log)"
mv "$VORLAN_SCRATCH/prefix" "$VORLAN_SCRATCH/moved"
VORLAN_BIN="$VORLAN_SCRATCH/moved/bin/vorlan"
[ -x "$VORLAN_BIN" ] || fail "no bin/vorlan installed"

xdg="$VORLAN_SCRATCH/xdg"
mkdir home empty
cd empty
start_game -u VORLAN_DATA_DIR "HOME=$VORLAN_SCRATCH/home" "XDG_DATA_HOME=$xdg/data" "XDG_STATE_HOME=$xdg/state"
window=$(wait_for_window 30)
wait_for_screen main 60
xdotool windowfocus --sync "$window" 2>/dev/null

# A new profile, ANNA: the player menu.
make_profile anna
click_for_screen main 60 829 686                  # QUIT TO MAIN MENU
quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "exit status $game_status after QUIT GAME: $(cat game.out)"

saved="$xdg/data/vorlan/gamestate.dat"
[ -f "$saved" ] || fail "no $saved"
[ "$(harness state "$saved")" = "profile ANNA -1 0" ] || fail "the saved file holds: $(harness state "$saved")"
for folder in "$xdg" "$xdg/data" "$xdg/data/vorlan" "$xdg/state" "$xdg/state/vorlan"; do
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder has mode $(stat -c %a "$folder")"
done
[ ! -s "$xdg/state/vorlan/error.txt" ] || fail "errors were logged: $(cat "$xdg/state/vorlan/error.txt")"
# game.out and the screen shot (screen.ppm) are the test's own.
left=$(ls -A | grep -vx -e game.out -e screen.ppm)
[ -z "$left" ] || fail "the game wrote to the working folder: $left"
grep -q '^error: ' game.out && fail "errors on standard error: $(cat game.out)"
echo "installed game from an empty folder, saves in the XDG data folder: ok"
