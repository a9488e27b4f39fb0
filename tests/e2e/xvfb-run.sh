#!/usr/bin/env bash
# Runs one end-to-end test script against the real game under its own Xvfb.
#
#   xvfb-run.sh <script> <vorlan-binary> <source-dir> <build-dir>
#
# Picks a free display number (VORLAN_XVFB_DISPLAYS="first-last" narrows the
# range, default 400-999), starts
# "Xvfb :N -screen 0 1024x768x24 -nolisten tcp -noreset" (a script asks for
# another screen with a line "# Xvfb screen: WxHxD", e.g.
# "# Xvfb screen: 1920x1080x24"), waits until it answers, makes a scratch
# directory holding a link to the data tree (resources/), runs the script
# there with DISPLAY=:N and ALSOFT_DRIVERS=null, stops Xvfb by its PID and
# returns the script's status. The script gets the same three arguments after
# its name and the variables VORLAN_BIN, VORLAN_SOURCE_DIR, VORLAN_BUILD_DIR
# and VORLAN_SCRATCH; it may source tests/e2e/lib.sh for its helpers.
set -u

if [ $# -ne 4 ]; then
    echo "usage: $0 <script> <vorlan-binary> <source-dir> <build-dir>" >&2
    exit 2
fi
# The script runs elsewhere, so every path is made absolute first.
script="$(readlink -f "$1")"
binary="$(readlink -f "$2")"
source_dir="$(readlink -f "$3")"
build_dir="$(readlink -f "$4")"

screen=$(sed -n 's/^# Xvfb screen: *\([0-9]*x[0-9]*x[0-9]*\) *$/\1/p' "$script" | head -n 1)
screen="${screen:-1024x768x24}"

range="${VORLAN_XVFB_DISPLAYS:-400-999}"
first="${range%-*}"
last="${range#*-}"
count=$((last - first + 1))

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

# A server of another file system root (a chroot, a container sharing our
# network) leaves no files in our /tmp but still answers on display N through
# its abstract socket, so a free number is also one nobody answers on.
display_is_free() {
    [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ] &&
        ! DISPLAY=":$1" xdotool getdisplaygeometry >/dev/null 2>&1
}

# Our Xvfb owns display N once its lock file names it and a client can
# connect (xdotool is one such client). Checking the lock matters when two
# runs pick the same number at once: the loser's Xvfb gives up, and the
# server that answers is the winner's.
xvfb_owns() {
    [ "$(tr -d ' \n' 2>/dev/null < "/tmp/.X$1-lock")" = "$2" ] &&
        DISPLAY=":$1" xdotool getdisplaygeometry >/dev/null 2>&1
}

# Several servers starting at once on a fresh /tmp would each make the socket
# folder; made here first, with the mode X expects, none of them races for it.
mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null

display=""
start=$((first + (RANDOM + $$) % count))
for attempt in $(seq 0 $((count - 1))); do
    n=$((first + (start - first + attempt) % count))
    display_is_free "$n" || continue
    # Without -noreset the server resets each time its last client leaves (the
    # readiness check below is one), and a client that connects meanwhile,
    # such as the game starting, is refused: "video driver x11 not available".
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            break  # lost the race for this number to someone else
        fi
        if xvfb_owns "$n" "$xvfb_pid"; then
            display="$n"
            break
        fi
        sleep 0.1
    done
    [ -n "$display" ] && break
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
done
if [ -z "$display" ]; then
    echo "xvfb-run.sh: no free X display in $range" >&2
    exit 1
fi

scratch="$(mktemp -d /tmp/vorlan-e2e.XXXXXX)"
if [ -d "$source_dir/resources" ]; then
    ln -s "$source_dir/resources" "$scratch/resources"
fi

(
    cd "$scratch" &&
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$display" ALSOFT_DRIVERS=null \
        VORLAN_BIN="$binary" VORLAN_SOURCE_DIR="$source_dir" VORLAN_BUILD_DIR="$build_dir" VORLAN_SCRATCH="$scratch" \
        bash "$script" "$binary" "$source_dir" "$build_dir"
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
