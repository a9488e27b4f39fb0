#!/usr/bin/env bash
# cmake --install into a scratch prefix puts the game in bin/, the data tree
# the game reads at run time in share/vorlan/resources/ (byte for byte as in
# the source tree, and nothing the game never reads), and the fonts' licence
# in share/doc/vorlan/; nothing else.
#
#   test_install.sh <source-dir> <build-dir>
set -u
source_dir="$1"
build_dir="$2"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$(mktemp -d /tmp/vorlan-install.XXXXXX)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"

data=share/vorlan/resources
# Every file the game asks for, and only those: the resource cache's five
# folders and the window icons.
expected=$(printf '%s\n' \
    bin/vorlan \
    share/doc/vorlan/FONT-LICENSE.txt \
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
echo "install tree: ok"
