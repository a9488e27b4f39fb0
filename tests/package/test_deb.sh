# The Debian package as a player gets it: scripts/package builds
# vorlan_<version>_<arch>.deb; its control fields name the libraries the game
# links and the GL library and Mesa drivers SDL opens itself, and recommend
# libdecor's plugin; it carries a machine-readable copyright file, and its
# manual page and a changelog that dpkg reads, compressed where Debian's
# policy puts them; it has no maintainer scripts, only files under /usr, and
# a stripped game in /usr/games, where Debian's policy puts a game's program;
# apt-get finds everything it needs; and the game unpacked from it reaches
# the main menu. Run as root on Debian with no vorlan installed, it also
# installs the package with apt-get, finds the game on a player's PATH,
# purges it and checks that nothing of it is left.
# Run by tests/harness/run.sh (DISPLAY, scratch folder, VORLAN_SOURCE_DIR and
# VORLAN_BUILD_DIR); the release build lives in the build folder's package/.
source "$(dirname "$0")/../harness/lib.sh"

version=$(sed -n 's/^project(Vorlan VERSION \([0-9.]*\).*/\1/p' "$VORLAN_SOURCE_DIR/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] && [ -n "$arch" ] || fail "no version ($version) or architecture ($arch)"

# --- Building ----------------------------------------------------------------

package_dir="$VORLAN_BUILD_DIR/package"
"$VORLAN_SOURCE_DIR/scripts/package" "$package_dir" >package.out 2>&1 || fail "scripts/package failed: $(tail -n 30 package.out)"
debs=$(cd "$package_dir" && ls vorlan_*.deb)
[ "$debs" = "vorlan_${version}_${arch}.deb" ] || fail "the package files are: $debs"
deb="$package_dir/$debs"
echo "package: $(stat -c %s "$deb") bytes"

# --- Its control fields and contents ---------------------------------------

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = vorlan ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=",$(field Depends | tr -d ' '),"
# dpkg-shlibdeps' share (a versioned SDL, OpenAL, PNG) and the libraries
# opened at run time, which only we can name.
for wanted in libsdl2-2.0-0 libopenal1 libpng16-16 libgl1 libglx-mesa0 libegl1 libegl-mesa0 libgl1-mesa-dri; do
    echo "$depends" | grep -Eq ",$wanted(\([^)]*\))?," || fail "Depends lacks $wanted: $(field Depends)"
done

# A Wayland desktop without server-side decorations gets the window's title
# bar from libdecor's plugin, which Debian has.
recommends=",$(field Recommends | tr -d ' '),"
echo "$recommends" | grep -Eq "[,|]libdecor-0-plugin-1-cairo[,|]" ||
    fail "Recommends lacks libdecor-0-plugin-1-cairo: $(field Recommends)"
apt-cache show libdecor-0-plugin-1-cairo >/dev/null 2>&1 || fail "Debian has no libdecor-0-plugin-1-cairo"

# The control area holds the control file and the checksums, no scripts that
# could make files a purge would not know of.
members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$members" = "control md5sums " ] || fail "control members: $members"

# Everything under /usr, the same files as cmake --install puts in place.
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

mkdir root
dpkg-deb -x "$deb" root || fail "dpkg-deb -x failed"
for file in usr/games/vorlan usr/share/applications/io.github.vorlan.Vorlan.desktop \
            usr/share/metainfo/io.github.vorlan.Vorlan.metainfo.xml usr/share/man/man6/vorlan.6.gz \
            usr/share/icons/hicolor/256x256/apps/io.github.vorlan.Vorlan.png \
            usr/share/vorlan/resources/effects/TexturesAndColors.fx usr/share/doc/vorlan/copyright \
            usr/share/doc/vorlan/changelog.gz; do
    [ -f "root/$file" ] || fail "the package has no /$file"
done
[ ! -e root/usr/bin ] || fail "the package has /usr/bin: $(ls root/usr/bin)"
# Debian's policy: manual pages and changelogs compressed with gzip -9n,
# and a native package's changelog in usr/share/doc/<package>/changelog.gz,
# which dpkg's own parser reads; its latest entry is the package's version.
[ ! -e root/usr/share/man/man6/vorlan.6 ] || fail "the package has an uncompressed manual page"
for file in usr/share/man/man6/vorlan.6.gz usr/share/doc/vorlan/changelog.gz; do
    header=$(head -c 10 "root/$file" | od -An -tx1 | tr -d ' \n')
    [ "$header" = 1f8b0800000000000203 ] || fail "/$file is not compressed with gzip -9n: its header is $header"
done
zcat root/usr/share/doc/vorlan/changelog.gz >changelog
changelog_version=$(dpkg-parsechangelog -l changelog -S Version 2>parsechangelog.out) ||
    fail "dpkg-parsechangelog cannot read the changelog: $(cat parsechangelog.out)"
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is $changelog_version, not $version"
# Debian's policy asks every package for /usr/share/doc/<package>/copyright;
# ours is in the machine-readable format, which Debian's own reader takes
# strictly: every file is covered, and each licence named has its text.
/usr/bin/python3 - root/usr/share/doc/vorlan/copyright <<'PY' || fail "the copyright file is not machine-readable"
import sys
from debian import copyright
with open(sys.argv[1], encoding="utf-8") as f:
    c = copyright.Copyright(f, strict=True)
if c.header.format != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    sys.exit("Format: %s" % c.header.format)
if c.find_files_paragraph("usr/games/vorlan") is None:
    sys.exit("no paragraph covers every file")
texts = {p.license.synopsis for p in c.all_license_paragraphs()}
for p in c.all_files_paragraphs():
    if not p.copyright:
        sys.exit("%s: no Copyright" % " ".join(p.files))
    if not p.license.text and p.license.synopsis not in texts:
        sys.exit("%s: the licence %s has no text" % (" ".join(p.files), p.license.synopsis))
PY
readelf -S root/usr/games/vorlan | grep -q '\.symtab' && fail "usr/games/vorlan is not stripped"
readelf -S root/usr/games/vorlan | grep -q '\.debug_' && fail "usr/games/vorlan has debugging sections"

# apt-get resolves every dependency, from what is installed or its lists.
apt-get install --simulate --no-install-recommends "$deb" >simulate.out 2>&1 ||
    fail "apt-get cannot install the package: $(cat simulate.out)"
grep -q '^Inst vorlan ' simulate.out || fail "apt-get would not install vorlan: $(cat simulate.out)"

# --- The unpacked game --------------------------------------------------------

# The unpacked game, started in the folder that holds its data tree, finds
# every library and file it needs: its window shows under the class the
# desktop entry names, it reaches the main menu and quits there with status
# 0, keeping its save beside the data as it does in the source tree.
wm_class=$(sed -n 's/^StartupWMClass=//p' root/usr/share/applications/io.github.vorlan.Vorlan.desktop)
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
VORLAN_BIN="$VORLAN_SCRATCH/root/usr/games/vorlan"
mkdir home
cd root/usr/share/vorlan || fail "no usr/share/vorlan in the package"
start_game -u VORLAN_DATA_DIR HOME="$VORLAN_SCRATCH/home" XDG_DATA_HOME="$VORLAN_SCRATCH/home/data" \
    XDG_STATE_HOME="$VORLAN_SCRATCH/home/state"
window=$(wait_for_window 60)
# The desktop matches the window to its menu entry by the window's class.
xprop -id "$window" WM_CLASS | grep -q ", \"$wm_class\"\$" ||
    fail "the window's class is not the desktop entry's $wm_class: $(xprop -id "$window" WM_CLASS)"
wait_for_screen main 120
quit_from_main_menu
[ "$game_status" -eq 0 ] || fail "exit status $game_status: $(cat game.out)"
[ -f gamestate.dat ] || fail "no gamestate.dat beside the data"
[ ! -s error.txt ] || fail "errors were logged: $(cat error.txt)"
cd "$VORLAN_SCRATCH" || fail "no scratch folder"
echo "unpacked package: main menu reached"

# play_from_empty_folder <label>: starts $VORLAN_BIN from a new empty folder
# with HOME and the XDG folders in the scratch folder, waits for the main
# menu, quits there and expects the save in the XDG data folder, no error
# logged, and nothing but the test's own game.out in the working folder.
play_from_empty_folder() {
    local home="$VORLAN_SCRATCH/home-$1" here="$VORLAN_SCRATCH/empty-$1"
    mkdir -p "$home" "$here"
    cd "$here" || fail "no folder $here"
    start_game -u VORLAN_DATA_DIR HOME="$home" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state"
    wait_for_window 60 >/dev/null
    wait_for_screen main 120
    quit_from_main_menu
    [ "$game_status" -eq 0 ] || fail "$1: exit status $game_status: $(cat game.out)"
    [ -f "$home/data/vorlan/gamestate.dat" ] || fail "$1: no gamestate.dat in XDG_DATA_HOME/vorlan: $(cd "$home" && find .)"
    [ ! -s "$home/state/vorlan/error.txt" ] || fail "$1: errors were logged: $(cat "$home/state/vorlan/error.txt")"
    left=$(ls -A | grep -vx -e game.out -e screen.ppm)
    [ -z "$left" ] || fail "$1: the game wrote to its working folder: $left"
    cd "$VORLAN_SCRATCH" || fail "no scratch folder"
}

play_from_empty_folder unpacked
echo "unpacked package from an empty folder: main menu reached, save in the XDG data folder"

# --- Installed with apt-get, then purged ---------------------------------------

# Only where it cannot disturb anything: as root, on Debian, with no vorlan
# package installed (a brand-new root in our checks).
# "installed", "config-files", "not-installed", or nothing for a package dpkg
# never knew.
package_state() {
    dpkg-query -W -f='${db:Status-Status}' vorlan 2>/dev/null
}
state=$(package_state)
if [ "$(id -u)" -ne 0 ] || [ ! -f /etc/debian_version ] || { [ -n "$state" ] && [ "$state" != not-installed ]; }; then
    echo "apt-get install and purge: skipped (not root on Debian, or vorlan already installed)"
    exit 0
fi
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"
}
# Purged again however this script ends.
trap '_e2e_cleanup; apt_get purge -y -qq vorlan >/dev/null 2>&1' EXIT
apt_get install -y -qq --no-install-recommends "$deb" >install.out 2>&1 || fail "apt-get install failed: $(cat install.out)"
owned=$(dpkg -L vorlan) || fail "dpkg -L vorlan failed"
# A player's PATH (login's, not root's) finds it; /etc/profile gives the same.
player_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs 2>/dev/null)
[ -n "$player_path" ] || player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
VORLAN_BIN=$(PATH="$player_path" command -v vorlan)
[ "$VORLAN_BIN" = /usr/games/vorlan ] || fail "a player's PATH ($player_path) does not find /usr/games/vorlan: $VORLAN_BIN"
play_from_empty_folder installed
apt_get purge -y -qq vorlan >purge.out 2>&1 || fail "apt-get purge failed: $(cat purge.out)"
state=$(package_state)
[ -z "$state" ] || [ "$state" = not-installed ] || fail "vorlan is left as $state"
# Every file the package brought is gone; so is every folder of its own (a
# folder that another package owns too, or that still holds others' files,
# like /usr/share/icons, stays).
left=""
while IFS= read -r path; do
    [ "$path" = "/." ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        [ -n "$(ls -A "$path")" ] || dpkg-query -S "$path" >/dev/null 2>&1 || left+=" $path"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        left+=" $path"
    fi
done <<<"$owned"
for folder in /usr/share/vorlan /usr/share/doc/vorlan; do
    [ ! -e "$folder" ] || left+=" $folder"
done
[ -z "$left" ] || fail "left behind by the purge:$left"
echo "apt-get install and purge: ok"
