#!/usr/bin/env bash
# The browser build, sourced by ./play --web and ./test after scripts/setup.sh: installs the
# toolchain, builds the libraries from Debian's source packages once into a cache shared by every
# checkout on this machine, then builds the game into build-web/.
set -euo pipefail

WEB_BUILD_DIR="${WEB_BUILD_DIR:-$ROOT/build-web}"
PURRO_WEB_CACHE="${PURRO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/purro-web}"

# Debian's emscripten, the JavaScript parser its optimizer needs, dpkg-source for the sources,
# ccache, which keeps the game's compiled objects in the web cache for the next fresh clone, and
# the converters of the browser's smaller assets (web/compress_assets.py).
PURRO_WEB_DEBIAN_PACKAGES=(emscripten node-acorn dpkg-dev ccache pngquant sox)
# The browser the tests drive.
PURRO_WEB_TEST_PACKAGES=(chromium)
# The source packages built for the browser, in build order. SDL_image decodes PNG through its
# bundled stb_image, FreeType needs no compression library but Brotli (the fonts are WOFF2), and
# OpenSSL gives the replays their SHA-256 digests.
PURRO_WEB_SOURCES=(libsdl2 libogg libtheora brotli freetype libsdl2-image libsdl2-ttf openssl)

# emcc's JavaScript optimizer (-O1 and above) loads acorn, which Debian keeps here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

purro_web_install_missing() {
    purro_install_packages "${PURRO_WEB_DEBIAN_PACKAGES[@]}"
}

# apt with a configuration of our own: the system's mirrors as source entries, lists and caches
# under the web cache. The system's apt configuration and state are never touched.
purro_web_apt() {
    local dir="$PURRO_WEB_CACHE/apt"
    apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/sources.list.d" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -qq "$@"
}

purro_web_apt_cache() {
    local dir="$PURRO_WEB_CACHE/apt"
    apt-cache -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/sources.list.d" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}

purro_web_apt_setup() {
    local dir="$PURRO_WEB_CACHE/apt"
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    rm -f "$dir/sources.list.d/"*
    local f n=0
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$dir/sources.list.d/$n-$(basename "$f")"
        n=$((n + 1))
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] || continue
        sed -nE 's/^deb[[:space:]]+/deb-src /p' "$f" >"$dir/sources.list.d/$n-$(basename "$f")"
        n=$((n + 1))
    done
    echo "web: reading the source package lists"
    purro_web_apt update
}

# Downloads and unpacks one source package under $PURRO_WEB_CACHE/src/NAME-VERSION and records
# the version. A mirror may list a newer version than it serves, so every listed version is tried,
# newest first.
purro_web_fetch_source() {
    local name="$1" src="$PURRO_WEB_CACHE/src"
    [[ -f "$src/$name.version" && -d "$src/$name-$(cat "$src/$name.version")" ]] && return
    [[ -n "$(ls -A "$PURRO_WEB_CACHE/apt/lists" 2>/dev/null | grep -v partial)" ]] || purro_web_apt_setup
    local versions version
    versions=$(purro_web_apt_cache showsrc "$name" | sed -n 's/^Version: //p' | sort -rV | uniq)
    [[ -n "$versions" ]] || { echo "web: no source package $name" >&2; return 1; }
    local work="$src/download-$name"
    for version in $versions; do
        rm -rf "$work" && mkdir -p "$work"
        if (cd "$work" && purro_web_apt source --download-only "$name=$version" 2>/dev/null); then
            echo "web: unpacking $name $version"
            rm -rf "$src/$name-$version"
            dpkg-source --no-check -x "$work"/*.dsc "$src/$name-$version" >/dev/null
            # dpkg-source leaves the upstream tarballs beside the unpacked tree.
            rm -rf "$work" "$src/${name}_"*
            echo "$version" >"$src/$name.version"
            return
        fi
    done
    echo "web: cannot download any version of the source package $name" >&2
    return 1
}

# The libraries' folder is named after everything that shapes it: the compiler, each source
# version and this script, so a change to any of them builds a new one beside the old.
purro_web_libs_dir() {
    local key
    key=$({
        emcc --version | head -n 1
        for name in "${PURRO_WEB_SOURCES[@]}"; do echo "$name $(cat "$PURRO_WEB_CACHE/src/$name.version")"; done
        dpkg-query -W -f='${Version}' nlohmann-json3-dev
        cat "$ROOT/scripts/web-libs.sh"
    } | sha256sum | cut -c1-16)
    echo "$PURRO_WEB_CACHE/libs-$key"
}

# Makes sure the libraries exist in the cache; prints their folder.
purro_web_libs() {
    mkdir -p "$PURRO_WEB_CACHE/src"
    # One build at a time per machine: CI and a developer may share the cache.
    exec 9>"$PURRO_WEB_CACHE/lock"
    flock 9
    local name
    for name in "${PURRO_WEB_SOURCES[@]}"; do purro_web_fetch_source "$name" >&2; done
    local prefix
    prefix=$(purro_web_libs_dir)
    if [[ ! -f "$prefix/complete" ]]; then
        # Built in place; only a finished build is marked complete, anything else starts over.
        if ! PURRO_WEB_CACHE="$PURRO_WEB_CACHE" bash "$ROOT/scripts/web-libs.sh" "$prefix" >&2; then
            echo "web: the library build failed; its logs are in $prefix/build" >&2
            return 1
        fi
        touch "$prefix/complete"
    fi
    flock -u 9
    echo "$prefix"
}

# The desktop build's targets that generate the packaged assets the page serves, and its icons.
PURRO_WEB_ASSET_TARGETS=(purro_catalog purro_fonts purro_host_assets purro_ads_config purro_textures
    purro_audio purro_clips purro_web_icons)

# Builds the game for the browser into $WEB_BUILD_DIR/site (the desktop's asset generators first).
purro_web_build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
    cmake --build "$BUILD_DIR" -j "${PURRO_JOBS:-$(nproc)}" --target "${PURRO_WEB_ASSET_TARGETS[@]}"
    local libs
    libs=$(purro_web_libs)
    # Libraries in a new folder leave the old one's paths in the cache: configure afresh then.
    local fresh=() marker="$WEB_BUILD_DIR/libraries-used"
    [[ -f "$marker" && "$(cat "$marker")" == "$libs" ]] || fresh=(--fresh)
    # Paths below the checkout are hashed relative to it, so any clone hits the same entries.
    local launcher="/usr/bin/env;CCACHE_DIR=$PURRO_WEB_CACHE/ccache;CCACHE_BASEDIR=$ROOT;ccache"
    emcmake cmake "${fresh[@]}" -S "$ROOT" -B "$WEB_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPURRO_WEB_LIBS="$libs" -DPURRO_WEB_ASSETS="$BUILD_DIR/assets" \
        -DPURRO_WEB_ICONS="$BUILD_DIR/web-icons" -DPURRO_WEB_CACHE="$PURRO_WEB_CACHE" \
        -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
    echo "$libs" >"$marker"
    cmake --build "$WEB_BUILD_DIR" -j "${PURRO_JOBS:-$(nproc)}"
    echo "web: the page is in $WEB_BUILD_DIR/site"
}

# What the browser test needs besides the build: Debian's Chromium and puppeteer-core (npm), the
# latter installed only when tests/web has none or its lock file changed.
purro_web_test_setup() {
    purro_install_packages "${PURRO_WEB_TEST_PACKAGES[@]}"
    local dir="$ROOT/tests/web"
    if [[ ! -f "$dir/node_modules/.package-lock.json" ||
        "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]]; then
        echo "web: installing the browser test's driver from the npm registry"
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
}

# The web build's tests: its number conversions under node, then the browser test against
# $WEB_BUILD_DIR/site (screenshots in $WEB_BUILD_DIR/test-output).
purro_web_run_tests() {
    node "$WEB_BUILD_DIR/purro_web_charconv_test.js"
    node "$ROOT/tests/web/browser_test.mjs" --site "$WEB_BUILD_DIR/site" \
        --out "$WEB_BUILD_DIR/test-output"
}
