# Every data file the game reads, removed and cut short (to a third of its
# bytes), in a copy of the data tree. A file the game cannot show a screen
# without (a model of the table, the GUI sheet, a font's picture, the main
# effect) ends start-up (the GUI sheet and the fonts before the window shows,
# the others behind the loading screen): exit status 1, one line
# naming the file and the reason, then "Could not initialize game.", in
# error.txt and on standard error, and the player's gamestate.dat untouched.
# The others (sounds, music, the shadow effect, the pictures of the loading
# screen, the winner screen, the pointer, the table's surfaces, the
# opponents' portraits and the window icons) are each named in one line while the game plays on:
# all of them damaged at once, the main menu and the player menu still show.
# The second effect file is read only without shader model 3.0, so here
# never. Three parts run side by side: the needed files removed, the needed
# files cut short, and the others.
# Parts: removed cut playable
source "$(dirname "$0")/../harness/lib.sh"

rm resources
cp -rL "$VORLAN_SOURCE_DIR/resources" resources
mkdir originals
root=./resources/

harness write gamestate.dat profile:AB:-1:0
cp gamestate.dat player.dat

# damage <file> <removed|cut>: the original is kept in originals/ to be put
# back with restore.
damage() {
    mkdir -p "originals/$(dirname "$1")"
    cp "resources/$1" "originals/$1"
    if [ "$2" = removed ]; then
        rm "resources/$1"
    else
        head -c $(( $(stat -c %s "originals/$1") / 3 )) "originals/$1" > "resources/$1"
    fi
}
restore() {
    cp "originals/$1" "resources/$1"
}

# File, damage and the reason the game gives for it.
fatal=(
    "models/ball.zemt       removed No such file or directory"
    "models/ball.zemt       cut     bad number of tokens at line 264"
    "models/playfield.zemt  removed No such file or directory"
    "models/playfield.zemt  cut     bad number of tokens at line 479"
    "models/rim.zemt        removed No such file or directory"
    "models/rim.zemt        cut     bad number of tokens at line 8"
    "models/bearing.zemt    removed No such file or directory"
    "models/bearing.zemt    cut     bad number of tokens at line 64"
    "models/puppet.zemt     removed No such file or directory"
    "models/puppet.zemt     cut     bad number of tokens at line 421"
    "models/rod.zemt        removed No such file or directory"
    "models/rod.zemt        cut     bad number of tokens at line 226"
    "models/terminal.zemt   removed No such file or directory"
    "models/terminal.zemt   cut     mesh has no indices at line 72"
    "textures/gui.png       removed No such file or directory"
    "textures/gui.png       cut     not a readable PNG image"
    "textures/vlfontsmall.png removed No such file or directory"
    "textures/vlfontsmall.png cut   not a readable PNG image"
    "textures/vlfontbig.png removed No such file or directory"
    "textures/vlfontbig.png cut     not a readable PNG image"
    "effects/TexturesAndColors.fx removed No such file or directory"
    "effects/TexturesAndColors.fx cut no technique ModTexture"
)
for row in "${fatal[@]}"; do
    read -r file how reason <<<"$row"
    [ "$VORLAN_E2E_PART" = all ] || [ "$VORLAN_E2E_PART" = "$how" ] || continue
    damage "$file" "$how"
    rm -f error.txt
    start_game
    watch_start_up_failure
    expected="error: Could not load $root$file: $reason
error: Could not initialize game."
    [ "$game_status" -eq 1 ] || fail "$file $how: exit status $game_status"
    # The GUI sheet and the fonts end it before the window shows; the main
    # effect and the models are loaded behind the loading screen's first
    # picture, so the window may have shown that.
    case "$file" in
        textures/*) [ "$window_shown" -eq 0 ] || fail "$file $how: a window was shown" ;;
    esac
    [ "$(cat error.txt)" = "$expected" ] || fail "$file $how: error.txt holds: $(cat error.txt)"
    [ "$(grep '^error: ' game.out)" = "$expected" ] || fail "$file $how: standard error holds: $(cat game.out)"
    cmp -s gamestate.dat player.dat || fail "$file $how: gamestate.dat changed"
    restore "$file"
done

# The files the game plays on without, and the line for each, by damage.
# The music cut short is a shorter Ogg Vorbis stream that decodes whole:
# it plays, shorter, and is no failure.
playable=(
    "sounds/applause.wav" "sounds/ballwall.wav" "sounds/kick.wav" "sounds/rodwall.wav" "sounds/roll.wav"
    "sounds/score1.wav" "sounds/score2.wav" "precalc/precalc.dat" "effects/ShadowCaster.fx"
    "effects/TexturesAndColors2.fx" "textures/mousepointer.png" "textures/loadingpic.png"
    "textures/orangepuppetsmall.png" "textures/balltexture.png" "textures/playfield.png" "textures/wood.png"
    "textures/winner.png" "textures/opponent0.png" "textures/icon48.png" "textures/icon32.png"
    "textures/icon16.png"
)
# expected_line <file> <removed|cut>: the line the game logs for it, or
# nothing when it logs none.
expected_line() {
    case "$1:$2" in
        sounds/*:removed) echo "error: Loading sound file: $root$1 failed (No such file or directory)" ;;
        sounds/*:cut) echo "error: Loading sound file: $root$1 failed (The sound data was corrupt or truncated)" ;;
        precalc/*:removed) echo "error: Loading music file: $root$1 failed (No such file or directory)" ;;
        precalc/*:cut) ;;
        effects/TexturesAndColors2.fx:*) ;;
        effects/ShadowCaster.fx:removed) echo "error: Could not load $root$1: No such file or directory" ;;
        effects/ShadowCaster.fx:cut) echo "error: Could not load $root$1: no technique Shadow" ;;
        textures/*:removed) echo "error: Could not load $root$1: No such file or directory" ;;
        textures/*:cut) echo "error: Could not load $root$1: not a readable PNG image" ;;
    esac
}
playable_damages=(removed cut)
[ "$VORLAN_E2E_PART" = all ] || [ "$VORLAN_E2E_PART" = playable ] || playable_damages=()
for how in "${playable_damages[@]}"; do
    expected=""
    for file in "${playable[@]}"; do
        damage "$file" "$how"
        expected+="$(expected_line "$file" "$how")"$'\n'
    done
    rm -f error.txt
    start_game
    wait_for_window 30 >/dev/null
    wait_for_screen main 60
    click_for_screen player 60 380 260 505 536
    # The first opponent's row: the player menu shows its portrait.
    click_game 200 239
    kill -TERM "$game_pid"
    wait_for_exit 30
    [ "$game_status" -eq 0 ] || fail "all playable files $how: exit status $game_status"
    want=$(echo -n "$expected" | grep . | sort)
    [ "$(sort error.txt)" = "$want" ] ||
        fail "all playable files $how: error.txt differs: $(diff <(echo "$want") <(sort error.txt))"
    [ "$(grep '^error: ' game.out | sort)" = "$want" ] || fail "all playable files $how: standard error holds: $(cat game.out)"
    for file in "${playable[@]}"; do
        restore "$file"
    done
done
echo "data files removed and cut short: the needed ones stop start-up, the others are named: ok"
