#!/usr/bin/env bash
# Builds the libraries the browser build links, from the source packages unpacked under
# $PURRO_WEB_CACHE/src (scripts/web.sh fetches them), into the prefix given as the argument.
# Run by scripts/web.sh; the prefix's name is a hash of this file, so any change here rebuilds.
set -euo pipefail

out="$1"
src="$PURRO_WEB_CACHE/src"
jobs=$(nproc)
((jobs > 8)) && jobs=8
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# pkg-config and CMake must see only what is built here, never the system's libraries.
export PKG_CONFIG_LIBDIR="$out/lib/pkgconfig" PKG_CONFIG_PATH=""

rm -rf "$out"
mkdir -p "$out/include" "$out/lib/pkgconfig"
b="$out/build"
mkdir -p "$b"
t0=$SECONDS

source_dir() { echo "$src/$1-$(cat "$src/$1.version")"; }
version() { cut -d+ -f1 <"$src/$1.version" | cut -d- -f1; }

# Compiles C files into one static library: libNAME.a from the rest of the arguments.
c_library() {
    local name="$1" flags=() objs=() file obj
    shift
    while [[ "$1" == -* ]]; do flags+=("$1"); shift; done
    mkdir -p "$b/$name"
    for file in "$@"; do
        obj="$b/$name/$(basename "$(dirname "$file")")-$(basename "$file" .c).o"
        emcc -O3 "${flags[@]}" -c "$file" -o "$obj"
        objs+=("$obj")
    done
    emar rcs "$out/lib/lib$name.a" "${objs[@]}"
}

cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out"
    -DCMAKE_FIND_ROOT_PATH="$out" -DBUILD_SHARED_LIBS=OFF)
# One CMake project: configure, build and install, its output in a log shown on failure.
cmake_library() {
    local name="$1" dir="$2"
    shift 2
    if ! { emcmake cmake -S "$dir" -B "$b/$name" "${cm[@]}" "$@" &&
        cmake --build "$b/$name" -j "$jobs" --target install; } >"$b/$name.log" 2>&1; then
        tail -n 40 "$b/$name.log" >&2
        return 1
    fi
}

echo "web: building SDL2"
cmake_library sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF \
    -DSDL_TEST=OFF

# libogg's CMake checks fail under emcmake; it is two C files and a header of integer types.
echo "web: building libogg"
ogg=$(source_dir libogg)
mkdir -p "$out/include/ogg"
cp "$ogg/include/ogg/ogg.h" "$ogg/include/ogg/os_types.h" "$out/include/ogg/"
sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
    -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
    -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' \
    "$ogg/include/ogg/config_types.h.in" >"$out/include/ogg/config_types.h"
c_library ogg -I"$out/include" "$ogg/src/bitwise.c" "$ogg/src/framing.c"

# Only Theora's decoder is used; its sources compile on their own without the configure step.
echo "web: building libtheora (decoder)"
theora=$(source_dir libtheora)
mkdir -p "$out/include/theora"
cp "$theora/include/theora/"*.h "$out/include/theora/"
theora_files=()
for c in apiwrapper bitpack decapiwrapper decinfo decode dequant fragment huffdec idct info \
    internal quant state; do
    theora_files+=("$theora/lib/$c.c")
done
c_library theoradec -I"$theora/include" -I"$out/include" -Wno-everything "${theora_files[@]}"

# Brotli's own CMake insists on shared libraries; the decoder is a handful of C files.
echo "web: building brotli (decoder)"
brotli=$(source_dir brotli)
c_library brotlidec -I"$brotli/c/include" "$brotli"/c/common/*.c "$brotli"/c/dec/*.c
cp -r "$brotli/c/include/brotli" "$out/include/"

for pc in "ogg:libogg:-logg" "theoradec:libtheora:-ltheoradec" "libbrotlidec:brotli:-lbrotlidec"; do
    IFS=: read -r name package lib <<<"$pc"
    cat >"$out/lib/pkgconfig/$name.pc" <<EOF
Name: $name
Description: $name built for the browser
Version: $(version "$package")
Libs: -L$out/lib $lib
Cflags: -I$out/include
EOF
done

echo "web: building FreeType"
cmake_library freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_BROTLI=ON \
    -DBROTLIDEC_INCLUDE_DIRS="$out/include" -DBROTLIDEC_LIBRARIES="$out/lib/libbrotlidec.a"

echo "web: building SDL2_image (PNG through stb_image)"
off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$f=OFF")
done
cmake_library image "$(source_dir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
    "${off[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2_DIR="$out/lib/cmake/SDL2"

echo "web: building SDL2_ttf"
cmake_library ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$out/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$out/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIR_ft2build="$out/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$out/include/freetype2"

# Only libcrypto: the replays' SHA-256 digests. Without assembly, threads, sockets or loadable
# modules; its providers are built in.
echo "web: building OpenSSL's libcrypto"
openssl="$b/openssl"
cp -r "$(source_dir openssl)" "$openssl"
if ! (cd "$openssl" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm \
    no-threads no-shared no-dso no-engine no-sock no-ui-console no-tests no-afalgeng no-module \
    --prefix="$out" -Wno-everything && make -j "$jobs" build_generated &&
    make -j "$jobs" libcrypto.a) >"$b/openssl.log" 2>&1; then
    tail -n 40 "$b/openssl.log" >&2
    exit 1
fi
cp "$openssl/libcrypto.a" "$out/lib/"
cp -r "$openssl/include/openssl" "$out/include/"

# nlohmann's JSON is headers only: Debian's copy serves every target.
cp -r /usr/include/nlohmann "$out/include/"

rm -rf "$b"
echo "web: libraries built in $((SECONDS - t0)) s"
