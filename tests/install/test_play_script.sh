#!/usr/bin/env bash
# scripts/play hands its options to the game as they are, one argument each,
# and starts it in the sources' root. Run on a copy of the scripts in a
# scratch root, with cmake and dpkg-query stood in for (nothing is built or
# installed) and a stand-in game in build/ that writes down its arguments and
# its working folder.
#
#   test_play_script.sh <source-dir> <build-dir>
set -u
source_dir="$1"
source "$(dirname "$0")/../harness/lib.sh"

root="$(mktemp -d /tmp/vorlan-play.XXXXXX)"
trap 'rm -rf "$root"' EXIT
mkdir "$root/scripts" "$root/build" "$root/stubs"
cp "$source_dir/scripts/play" "$source_dir/scripts/common.sh" "$source_dir/scripts/debian-packages" "$root/scripts/"

cat >"$root/stubs/cmake" <<'EOF'
#!/bin/sh
exit 0
EOF
cat >"$root/stubs/dpkg-query" <<'EOF'
#!/bin/sh
printf 'install ok installed'
EOF
cat >"$root/build/vorlan" <<'EOF'
#!/usr/bin/env bash
pwd >"$VORLAN_PLAY_RECORD"
printf '%s\n' "$@" >>"$VORLAN_PLAY_RECORD"
EOF
chmod +x "$root/stubs/cmake" "$root/stubs/dpkg-query" "$root/build/vorlan"

record="$root/record"
said=$(cd / && PATH="$root/stubs:$PATH" VORLAN_PLAY_RECORD="$record" \
    "$root/scripts/play" --windowed --no-frame-limit "two words" 2>&1) || fail "scripts/play failed: $said"
[ -f "$record" ] || fail "scripts/play did not start build/vorlan: $said"
expected=$(printf '%s\n' "$root" --windowed --no-frame-limit "two words")
[ "$(cat "$record")" = "$expected" ] || fail "the game got (working folder, then each argument):
$(cat "$record")
instead of:
$expected"
echo "scripts/play: options handed to the game"
