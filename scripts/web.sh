#!/usr/bin/env bash
# The web page: installs what is missing, builds FreeType (from Debian's source package
# of the desktop's version) and the engine with Emscripten, puts the page together in
# build-web/ and serves it on the loopback.
#   scripts/web.sh          build, then serve build-web/ on http://127.0.0.1:8080/
#   scripts/web.sh --build  only build
# Nothing is fetched but Debian packages (apt) and npm packages (only for the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

serve=true
case "${1:-}" in
    --build) serve=false ;;
    "") ;;
    *)
        echo "usage: scripts/web.sh [--build]" >&2
        exit 2
        ;;
esac

work="$root/build-wasm"   # sources, FreeType and the engine's build folder
out="$root/build-web"     # the static page, nothing else
port="${ZW_WEB_PORT:-8080}"
jobs="$(nproc)"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

# Emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

install_missing() {
    local missing=()
    for package in emscripten cmake dpkg-dev python3 libfreetype6; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        "${as_root[@]}" apt-get update -q
        "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# FreeType as the desktop has it: the source package of the installed libfreetype6,
# with Debian's patches applied. A private sources list and lists folder add deb-src
# without touching the machine's apt configuration.
fetch_freetype() {
    local version
    version="$(dpkg-query -W -f='${Version}' libfreetype6)"
    local stamp="$work/freetype-$version.unpacked"
    if [ -f "$stamp" ]; then
        return
    fi
    local apt="$work/apt"
    rm -rf "$apt" "$work/freetype"
    mkdir -p "$apt/lists/partial" "$apt/source"
    local list="$apt/sources.list.d"
    mkdir -p "$list"
    local found=false
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        sed 's/^Types: deb$/Types: deb-src/' "$sources" > "$list/$(basename "$sources")"
        found=true
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt/sources.list" || true
        found=true
    fi
    $found || { echo "web.sh: no apt sources found" >&2; exit 1; }
    touch "$apt/sources.list"
    local options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$list"
                   -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    apt-get update -q "${options[@]}"
    (cd "$apt/source" && apt-get source --download-only -q "${options[@]}" "freetype=$version")
    local dsc
    dsc="$(ls "$apt/source"/freetype_*.dsc | head -n1)"
    dpkg-source -x "$dsc" "$work/freetype"
    touch "$stamp"
}

# FreeType's options are those of the ftoption.h of Debian's source package (the
# libraries the desktop's build links besides are left out below), but for the render
# pool. FreeType gives its size in bytes, and its monochrome rasteriser divides it into
# cells of a C `long`: 16384 bytes are 2048 cells on the 64-bit desktop, but 4096 in
# WebAssembly, whose long has 32 bits. A glyph whose outline does not fit the pool is
# drawn in bands, and the bands' seams leave other pixels (large and damaged glyphs);
# so the web build's pool holds as many cells as the desktop's.
freetype_options() {
    local debian="$work/freetype/include/freetype/config/ftoption.h"
    local pool
    pool="$(sed -n 's/^#define FT_RENDER_POOL_SIZE *\([0-9]*\)L$/\1/p' "$debian")"
    if [ -z "$pool" ]; then
        echo "web.sh: FT_RENDER_POOL_SIZE is missing from $debian" >&2
        exit 1
    fi
    local desktop_long
    desktop_long="$(getconf LONG_BIT)"
    cat <<EOF
/* Written by scripts/web.sh: Debian's options of FreeType, with the render pool
   holding as many long cells as on the desktop ($desktop_long-bit long; here 32-bit). */
#include <freetype/config/ftoption.h>
#undef FT_RENDER_POOL_SIZE
#define FT_RENDER_POOL_SIZE $((pool * 32 / desktop_long))L
EOF
}

build_freetype() {
    local prefix="$work/freetype-install"
    local options="$work/freetype-options"
    mkdir -p "$options"
    freetype_options > "$options/zw_ftoption.h.new"
    # A build with other options (or one from before they were written) is made anew.
    if [ -f "$prefix/lib/libfreetype.a" ] && cmp -s "$options/zw_ftoption.h.new" "$prefix/zw_ftoption.h"; then
        rm "$options/zw_ftoption.h.new"
        return
    fi
    mv "$options/zw_ftoption.h.new" "$options/zw_ftoption.h"
    # FreeType takes its options from the header FT_CONFIG_OPTIONS_H names; a header
    # included first names it, as a <...> in the flags would reach a shell.
    echo '#define FT_CONFIG_OPTIONS_H <zw_ftoption.h>' > "$options/zw_options_first.h"
    rm -rf "$work/freetype-build" "$prefix"
    # Without zlib FreeType still reads .pcf.gz: its own gzip code carries an inflater.
    emcmake cmake -S "$work/freetype" -B "$work/freetype-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="-I$options -include $options/zw_options_first.h" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake --build "$work/freetype-build" -j"$jobs"
    cmake --install "$work/freetype-build"
    cp "$options/zw_ftoption.h" "$prefix/zw_ftoption.h"
}

build_engine() {
    emcmake cmake -S . -B "$work/engine" -DCMAKE_BUILD_TYPE=Release -DZW_WERROR=ON \
        -DZW_WEB=ON -DCMAKE_FIND_ROOT_PATH="$work/freetype-install"
    cmake --build "$work/engine" -j"$jobs" --target zeichenwerk_engine zeichenwerk_engine_node
}

assemble() {
    rm -rf "$out"
    mkdir -p "$out"
    cp web/index.html web/style.css web/*.js "$out/"
    cp "$work/engine/web/zeichenwerk_engine.js" "$work/engine/web/zeichenwerk_engine.wasm" "$out/"
}

mkdir -p "$work"
start=$SECONDS
install_missing
fetch_freetype
build_freetype
build_engine
assemble
echo "Built $out in $((SECONDS - start)) s."

if $serve; then
    echo "Zeichenwerk im Browser: http://127.0.0.1:$port/  (Strg+C beendet)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
