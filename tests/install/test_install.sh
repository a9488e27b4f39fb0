#!/usr/bin/env bash
# cmake --install into a scratch prefix puts the game in bin/, the data tree
# the game reads at run time in share/vorlan/resources/ (byte for byte as in
# the source tree, and nothing the game never reads), the desktop entry, the
# icons, the metainfo, the manual page, the changelog, the copyright file
# and the fonts' licence; nothing else. The desktop entry and the metainfo
# pass their validators without a word, every icon is as big as its folder
# says, the manual page and the changelog are compressed as Debian's policy
# asks (gzip -9n), the changelog's latest entry is the project's version, and
# man shows the page without a warning.
#
#   test_install.sh <source-dir> <build-dir>
set -u
source_dir="$1"
build_dir="$2"
source "$(dirname "$0")/../harness/lib.sh"

prefix="$(mktemp -d /tmp/vorlan-install.XXXXXX)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"

data=share/vorlan/resources
id=io.github.vorlan.Vorlan
# Every file the game asks for, and only those: the resource cache's five
# folders and the window icons.
expected=$(printf '%s\n' \
    bin/vorlan \
    share/applications/$id.desktop \
    share/doc/vorlan/FONT-LICENSE.txt \
    share/doc/vorlan/changelog.gz \
    share/doc/vorlan/copyright \
    share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
    share/man/man6/vorlan.6.gz \
    share/metainfo/$id.metainfo.xml \
    $data/effects/{ShadowCaster,TexturesAndColors,TexturesAndColors2}.fx \
    $data/models/{ball,bearing,playfield,puppet,rim,rod,terminal}.zemt \
    $data/precalc/precalc.dat \
    $data/sounds/{applause,ballwall,kick,rodwall,roll,score1,score2}.wav \
    $data/textures/{ball32,balltexture,gui,icon16,icon32,icon48,loadingpic,mousepointer}.png \
    $data/textures/opponent{0,1,2,3,4,5,6,7}.png \
    $data/textures/{orangepuppetsmall,playfield,vlfontbig,vlfontsmall,winner,wood}.png |
    sort)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "the installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$installed"))"

[ -x "$prefix/bin/vorlan" ] || fail "bin/vorlan is not executable"
for file in $(cd "$prefix/$data" && find . -type f); do
    cmp -s "$prefix/$data/$file" "$source_dir/resources/$file" || fail "$data/$file differs from resources/$file"
done
cmp -s "$prefix/share/doc/vorlan/FONT-LICENSE.txt" "$source_dir/resources/FONT-LICENSE.txt" ||
    fail "the installed font licence differs from resources/FONT-LICENSE.txt"

# Validators speak up on stdout and stderr alike; any word from them fails.
said=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) ||
    fail "desktop-file-validate failed: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
said=$(appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate failed: $said"
echo "$said" | grep -E '^[EWI]:' && fail "appstreamcli validate: $said"
version=$(sed -n 's/^project(Vorlan VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
grep -q "<release version=\"$version\"" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not the project's version"

# gzip -9n: the best compression (XFL 2) and a header with no file name
# (FLG 0) and no time (MTIME 0), so the same sources give the same bytes.
for file in share/man/man6/vorlan.6.gz share/doc/vorlan/changelog.gz; do
    gzip -t "$prefix/$file" 2>/dev/null || fail "$file is not a gzip file"
    header=$(head -c 10 "$prefix/$file" | od -An -tx1 | tr -d ' \n')
    [ "$header" = 1f8b0800000000000203 ] || fail "$file is not compressed with gzip -9n: its header is $header"
done
zcat "$prefix/share/man/man6/vorlan.6.gz" | cmp -s - "$build_dir/packaging/vorlan.6" ||
    fail "the installed manual page differs from the configured packaging/vorlan.6"
zcat "$prefix/share/doc/vorlan/changelog.gz" | cmp -s - "$source_dir/packaging/changelog" ||
    fail "the installed changelog differs from packaging/changelog"
latest=$(zcat "$prefix/share/doc/vorlan/changelog.gz" | sed -n '1s/^vorlan (\([^)]*\)) [a-z-]*; urgency=[a-z]*$/\1/p')
[ "$latest" = "$version" ] || fail "the changelog's latest entry is not the project's version $version: $(zcat "$prefix/share/doc/vorlan/changelog.gz" | head -n 1)"

sizes=$(cd "$prefix/share/icons/hicolor" && harness image-sizes */apps/$id.png) || fail "could not read the icons"
while read -r path size mode; do
    folder="${path%%/*}"
    [ "$folder" = "$size" ] || fail "the icon in $folder is $size"
    [ "$mode" = RGBA ] || fail "the icon in $folder is $mode, not RGBA"
done <<<"$sizes"

# man -l reads the file as it is installed, compressed; groff's warnings
# (-ww) go to standard error.
said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/vorlan.6.gz" 2>&1 >"$prefix/man.txt") ||
    fail "man failed: $said"
[ -z "$said" ] || fail "man warns: $said"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^$section\$" "$prefix/man.txt" || fail "the manual page has no $section section"
done
for word in --help --version --windowed --fullscreen VORLAN_DATA_DIR XDG_DATA_HOME XDG_STATE_HOME gamestate.dat error.txt; do
    grep -q -- "$word" "$prefix/man.txt" || fail "the manual page does not mention $word"
done
echo "install tree: ok"
