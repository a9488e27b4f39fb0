# The command line: --help prints the usage on standard output and ends with
# 0, --version prints "vorlan <the project's version>" and ends with 0; an
# unknown option or a stray argument prints what is wrong and the usage on
# standard error and ends with 2 before any window opens, leaving no file
# behind (started without a display too, where a game that went on would
# fail with status 1 and its own lines).
source "$(dirname "$0")/../harness/lib.sh"

version=$(sed -n 's/^project(Vorlan VERSION \([0-9.]*\) .*/\1/p' "$VORLAN_SOURCE_DIR/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"

mkdir run
cd run

# <arguments> | <status> | <standard output> | <standard error>, with USAGE
# standing for the usage text.
"$VORLAN_BIN" --help >usage.txt 2>/dev/null
grep -q -- '--windowed' usage.txt && grep -q -- '--fullscreen' usage.txt || fail "the usage lacks an option: $(cat usage.txt)"
usage=$(cat usage.txt)
rm usage.txt
while IFS='|' read -r arguments status out err; do
    read -r -a words <<<"$arguments"
    out=$(echo "$out" | sed 's/^ *//; s/ *$//')
    err=$(echo "$err" | sed 's/^ *//; s/ *$//')
    [ "$out" = USAGE ] && out="$usage"
    [ "$err" = USAGE ] && err="$usage"
    case "$err" in
        *" USAGE") err="${err% USAGE}"$'\n'"$usage" ;;
    esac
    "$VORLAN_BIN" "${words[@]}" >out.txt 2>err.txt
    got=$?
    [ "$got" -eq "$status" ] || fail "'$arguments': exit status $got, expected $status"
    [ "$(cat out.txt)" = "$out" ] || fail "'$arguments': standard output holds: $(cat out.txt)"
    [ "$(cat err.txt)" = "$err" ] || fail "'$arguments': standard error holds: $(cat err.txt)"
    rm out.txt err.txt
done <<EOT
--help                 | 0 | USAGE                  |
--version              | 0 | vorlan $version        |
--version --help       | 0 | USAGE                  |
--bogus                | 2 |                        | vorlan: unknown option '--bogus' USAGE
--windowed level3      | 2 |                        | vorlan: unexpected argument 'level3' USAGE
--help --fullscreen -x | 2 |                        | vorlan: unknown option '-x' USAGE
EOT

# A bad option on a display the game could open a window on: none opens.
start_game -- --fullscreen --bogus
watch_start_up_failure
[ "$window_shown" -eq 0 ] || fail "a window was shown for a bad option"
[ "$game_status" -eq 2 ] || fail "exit status $game_status for a bad option"
[ "$(head -n 1 game.out)" = "vorlan: unknown option '--bogus'" ] || fail "standard error holds: $(cat game.out)"

# Without a display a game that reached its window would end with 1 and its
# own lines; the bad option ends it before.
start_game -u DISPLAY -u WAYLAND_DISPLAY -- --bogus
wait_for_exit 30
[ "$game_status" -eq 2 ] || fail "exit status $game_status for a bad option without a display"
[ "$(cat game.out)" = "vorlan: unknown option '--bogus'"$'\n'"$usage" ] || fail "standard error holds: $(cat game.out)"

[ "$(ls -A)" = "game.out" ] || fail "files were left in the working folder: $(ls -A)"
echo "command line: ok"
