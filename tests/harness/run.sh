#!/usr/bin/env bash
# Runs one script test (an end-to-end script, the package test) against the
# real game under an X server of its own.
#
#   run.sh [--screen WxHxD] [--part PART] <script> <vorlan-binary> <source-dir> <build-dir>
#
# Starts "Xvfb -displayfd ... -screen 0 WxHxD -nolisten tcp -noreset" (the
# screen 1024x768x24 unless --screen names another; tests/CMakeLists.txt
# passes what the script's "# Xvfb screen:" line asks for). The server picks
# a free display number itself and writes it once clients can connect. Then
# makes a scratch directory holding a link to the data tree (resources/),
# runs the script there with DISPLAY set and ALSOFT_DRIVERS=null, stops the
# server and returns the script's status. The script gets the same three
# arguments after its name and the variables VORLAN_BIN, VORLAN_SOURCE_DIR,
# VORLAN_BUILD_DIR, VORLAN_SCRATCH and VORLAN_XVFB_PID (the server's process);
# it sources tests/harness/lib.sh for its helpers. With --part, the script
# runs only that part of itself, named in VORLAN_E2E_PART ("all" without). When it fails, the game's
# output (game.out) and log (error.txt) of the run are printed.
set -u

screen=1024x768x24
part=all
while [ "${1:-}" = --screen ] || [ "${1:-}" = --part ]; do
    case "$1" in
        --screen) screen="$2" ;;
        --part) part="$2" ;;
    esac
    shift 2
done
if [ $# -ne 4 ]; then
    echo "usage: $0 [--screen WxHxD] [--part PART] <script> <vorlan-binary> <source-dir> <build-dir>" >&2
    exit 2
fi
# The script runs elsewhere, so every path is made absolute first.
script="$(readlink -f "$1")"
binary="$(readlink -f "$2")"
source_dir="$(readlink -f "$3")"
build_dir="$(readlink -f "$4")"

xvfb_pid=""
scratch=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    if [ -n "$scratch" ]; then
        rm -rf "$scratch"
    fi
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Several servers starting at once on a fresh /tmp would each make the socket
# folder; made here first, with the mode X expects, none of them races for it.
mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null

scratch="$(mktemp -d /tmp/vorlan-e2e.XXXXXX)"
# The server writes its display number into a pipe once it is ready; the
# pipe lives outside the scratch directory, which the script owns.
ready="$(mktemp -d /tmp/vorlan-xvfb.XXXXXX)"
mkfifo "$ready/display"
# Without -noreset the server resets each time its last client leaves, and a
# client that connects meanwhile, such as the game starting, is refused:
# "video driver x11 not available".
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready/display" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
read -r -t 60 display <"$ready/display"
rm -rf "$ready"
if [ -z "$display" ]; then
    echo "run.sh: Xvfb gave no display within 60 s" >&2
    exit 1
fi

if [ -d "$source_dir/resources" ]; then
    ln -s "$source_dir/resources" "$scratch/resources"
fi

(
    cd "$scratch" &&
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$display" ALSOFT_DRIVERS=null \
        VORLAN_BIN="$binary" VORLAN_SOURCE_DIR="$source_dir" VORLAN_BUILD_DIR="$build_dir" VORLAN_SCRATCH="$scratch" \
        VORLAN_XVFB_PID="$xvfb_pid" VORLAN_E2E_PART="$part" bash "$script" "$binary" "$source_dir" "$build_dir"
)
status=$?
if [ $status -ne 0 ]; then
    # A script may start the game in a folder of its own below the scratch one.
    while IFS= read -r file; do
        echo "--- ${file#$scratch/} of the failed run:" >&2
        cat "$file" >&2
    done < <(find "$scratch" -path "$scratch/resources" -prune -o -type f \( -name error.txt -o -name game.out \) -print)
fi
exit $status
