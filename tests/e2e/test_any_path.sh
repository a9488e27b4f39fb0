# Paths are bytes: a data tree, a home and an installed prefix whose folder
# names are not ASCII (and one not even UTF-8) work for every file the game
# reads. Each start reaches the main menu with nothing logged, and a profile
# made through the menus is saved under the home folder of that name.
source "$(dirname "$0")/../harness/lib.sh"

# play_to_main_menu <what>: the game started last reaches the main menu and
# quits from it, with nothing logged on standard error.
play_to_main_menu() {
    wait_for_window 30 >/dev/null
    wait_for_screen main 60
    quit_from_main_menu
    [ "$game_status" -eq 0 ] || fail "$1: exit status $game_status: $(cat game.out)"
    grep -q '^error: ' game.out && fail "$1: errors on standard error: $(cat game.out)"
    return 0
}

# The data tree named by VORLAN_DATA_DIR under "josé/" and a Latin-1 byte,
# the home under "ëva": saves and log go to the home's XDG folders.
data="$VORLAN_SCRATCH/josé/"$'\xe9'"data"
home="$VORLAN_SCRATCH/home ëva"
mkdir -p "$data" "$home" empty
cp -rL "$VORLAN_SOURCE_DIR/resources" "$data/resources"
cd empty
start_game -u XDG_DATA_HOME -u XDG_STATE_HOME "VORLAN_DATA_DIR=$data" "HOME=$home"
play_to_main_menu "a data tree under $data"
[ -f "$home/.local/share/vorlan/gamestate.dat" ] || fail "nothing saved under $home"
[ ! -s "$home/.local/state/vorlan/error.txt" ] || fail "errors logged: $(cat "$home/.local/state/vorlan/error.txt")"
cd ..

# The installed game under a prefix named "prëfix", found from its own folder.
cmake --install "$VORLAN_BUILD_DIR" --prefix "$VORLAN_SCRATCH/prëfix" >install.log 2>&1 ||
    fail "cmake --install failed: $(cat install.log)"
VORLAN_BIN="$VORLAN_SCRATCH/prëfix/bin/vorlan"
cd empty
start_game -u XDG_DATA_HOME -u XDG_STATE_HOME -u VORLAN_DATA_DIR "HOME=$home"
play_to_main_menu "the game installed under prëfix"
[ ! -s "$home/.local/state/vorlan/error.txt" ] || fail "errors logged: $(cat "$home/.local/state/vorlan/error.txt")"
echo "data, home and prefix under folder names of any bytes: ok"
