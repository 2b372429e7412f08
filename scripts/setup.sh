#!/usr/bin/env bash
# Shared by ./test and ./play: installs what is missing, then configures and builds.
# Sourced, so BUILD_DIR and the helpers below stay visible to the caller.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

# How many jobs the builds and the test runs take at once: PURRO_JOBS, or one per core.
PURRO_JOBS="${PURRO_JOBS:-$(nproc)}"
if ! [[ "$PURRO_JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "setup: PURRO_JOBS must be a whole number of jobs, not '$PURRO_JOBS'" >&2
    exit 2
fi

# What the game needs to start: the program and the packaged assets the generators make.
PURRO_GAME_TARGETS=(purro purro_catalog purro_fonts purro_host_assets purro_ads_config
    purro_textures purro_audio purro_clips)

# Debian packages the build, the generators and the tests need.
PURRO_DEBIAN_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libssl-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libcairo2-dev libfreetype-dev libpng-dev liblz4-dev
    libtheora-dev libogg-dev
    fonts-noto-color-emoji fonts-dejavu-core
    locales
    nodejs npm
)

purro_install_missing() {
    purro_install_packages "${PURRO_DEBIAN_PACKAGES[@]}"
    purro_install_fonts
}

# Installs those of the named Debian packages that are not installed yet.
purro_install_packages() {
    local missing=()
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed"; then
            # A tool may be present without its Debian package (e.g. node from elsewhere).
            case "$pkg" in
                nodejs) command -v node >/dev/null && continue ;;
                npm) command -v npm >/dev/null && continue ;;
            esac
            missing+=("$pkg")
        fi
    done
    if ((${#missing[@]})); then
        echo "setup: installing ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# The display fonts come from the npm registry; npm runs only when they are not installed yet.
purro_install_fonts() {
    local fonts=(
        node_modules/@fontsource/fredoka/files/fredoka-latin-700-normal.woff2
        node_modules/@fontsource/baloo-2/files/baloo-2-latin-800-normal.woff2
    )
    for font in "${fonts[@]}"; do
        if [[ ! -f "$ROOT/$font" ]]; then
            echo "setup: installing fonts from the npm registry"
            (cd "$ROOT" && npm ci --no-audit --no-fund --loglevel=error)
            return
        fi
    done
}

# Configures, then builds the named targets (every target when none is named).
purro_configure_and_build() {
    local extra=() targets=()
    (($#)) && targets=(--target "$@")
    # CI throws its build away, so it compiles without debug info (a fifth less compile time) and
    # the test programs a batch of sources at a time.
    [[ "${CI:-}" == "true" ]] &&
        extra+=(-DPURRO_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DPURRO_UNITY_TESTS=ON)
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${extra[@]}" >/dev/null
    cmake --build "$BUILD_DIR" -j "$PURRO_JOBS" "${targets[@]}"
}
