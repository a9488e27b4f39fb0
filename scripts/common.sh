# Shared by scripts/play and scripts/test: installs the missing Debian
# packages and configures and builds a tree. Sourced, not run.

VORLAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VORLAN_JOBS="${VORLAN_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# vorlan_ensure_packages [list...]: installs what is missing from the named
# package lists in scripts/ (default: debian-packages, what playing needs).
# As root it runs apt-get; otherwise it prints the exact command to run and
# stops.
vorlan_ensure_packages() {
    local lists=("$@") wanted="" missing=() list pkg
    [ ${#lists[@]} -gt 0 ] || lists=(debian-packages)
    for list in "${lists[@]}"; do
        wanted+=" $(grep -v '^\s*#' "$VORLAN_ROOT/scripts/$list" | grep -v '^\s*$' | tr '\n' ' ')"
    done
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "Not a Debian system: make sure these are installed:" $wanted >&2
        return 0
    fi
    for pkg in $wanted; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Vorlan needs these Debian packages. Run as root:" >&2
        echo "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# vorlan_configure <build-dir> [cmake options...]
# Ninja when it is installed (a tree configured before keeps its generator),
# and ccache in front of the compiler when it is installed; neither is needed.
vorlan_configure() {
    local dir="$1" generator=() launcher=""
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        if command -v ninja >/dev/null 2>&1; then
            generator=(-G Ninja)
        else
            generator=(-G "Unix Makefiles")
        fi
    fi
    if command -v ccache >/dev/null 2>&1; then
        launcher=ccache
    fi
    cmake -S "$VORLAN_ROOT" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" "$@"
}

# vorlan_build <build-dir> [targets...]
vorlan_build() {
    local dir="$1"
    shift
    # The tests' precompiled header is cached only with these two allowances.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
    if [ $# -gt 0 ]; then
        cmake --build "$dir" -j "$VORLAN_JOBS" --target "$@"
    else
        cmake --build "$dir" -j "$VORLAN_JOBS"
    fi
}
