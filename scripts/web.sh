#!/usr/bin/env bash
# The web page: installs what is missing, builds FreeType and Brotli's decoder (for
# WOFF2; both from Debian's source packages of the desktop's versions) and the engine
# with Emscripten, puts the page together in build-web/ (an installable app: manifest,
# icons, service worker, files named by the build's version) and serves it on the
# loopback.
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

work="$root/build-wasm"   # sources, Brotli, FreeType and the engine's build folder
out="$root/build-web"     # the static page, nothing else
port="${ZW_WEB_PORT:-8080}"
jobs="${ZW_JOBS:-$(nproc)}"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

# Emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

install_missing() {
    local missing=()
    # librsvg2-bin draws the app's icons, fonttools cuts the engine's warm-up font out of
    # DejaVu Sans.
    for package in emscripten cmake dpkg-dev python3 libfreetype6 libbrotli1 librsvg2-bin fonttools fonts-dejavu-core; do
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

# The private apt configuration that adds deb-src to the machine's sources, in its own
# lists folder, without touching the machine's apt configuration; updated once a run.
apt_options=()
prepare_apt() {
    if [ ${#apt_options[@]} -gt 0 ]; then
        return
    fi
    local apt="$work/apt"
    rm -rf "$apt"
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
    apt_options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$list"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    apt-get update -q "${apt_options[@]}"
}

# A library as the desktop has it: the source package of the installed binary package,
# in its version, with Debian's patches applied, unpacked into $work/SOURCE.
#   fetch_source SOURCE BINARY
fetch_source() {
    local source="$1" binary="$2"
    local version
    version="$(dpkg-query -W -f='${source:Version}' "$binary")"
    local stamp="$work/$source-$version.unpacked"
    if [ -f "$stamp" ]; then
        return
    fi
    prepare_apt
    local downloads="$work/apt/source"
    rm -rf "$work/$source" "$downloads"
    mkdir -p "$downloads"
    (cd "$downloads" && apt-get source --download-only -q "${apt_options[@]}" "$source=$version")
    local dsc
    dsc="$(ls "$downloads/${source}_"*.dsc | head -n1)"
    dpkg-source -x "$dsc" "$work/$source"
    touch "$stamp"
}

# Brotli's decoder, which FreeType needs for WOFF2: only the two static libraries of it
# (no encoder, no tool), so that it costs a few seconds.
build_brotli() {
    local prefix="$work/brotli-install"
    if [ -f "$prefix/lib/libbrotlidec-static.a" ]; then
        return
    fi
    emcmake cmake -S "$work/brotli" -B "$work/brotli-build" -DCMAKE_BUILD_TYPE=Release \
        -DBROTLI_DISABLE_TESTS=ON
    cmake --build "$work/brotli-build" -j"$jobs" --target brotlidec-static brotlicommon-static
    rm -rf "$prefix"
    mkdir -p "$prefix/lib" "$prefix/include"
    cp -r "$work/brotli/c/include/brotli" "$prefix/include/"
    cp "$work/brotli-build/libbrotlidec-static.a" "$work/brotli-build/libbrotlicommon-static.a" \
        "$prefix/lib/"
}

# FreeType's options are those of the ftoption.h of Debian's source package (the
# libraries the desktop's build links besides, only Brotli's decoder is built in), but for the render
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
    # A build with other options, or one from before it read WOFF2, is made anew.
    if [ -f "$prefix/lib/libfreetype.a" ] && cmp -s "$options/zw_ftoption.h.new" "$prefix/zw_ftoption.h" &&
        grep -q '^#define FT_CONFIG_OPTION_USE_BROTLI' \
            "$prefix/include/freetype2/freetype/config/ftoption.h"; then
        rm "$options/zw_ftoption.h.new"
        return
    fi
    mv "$options/zw_ftoption.h.new" "$options/zw_ftoption.h"
    # FreeType takes its options from the header FT_CONFIG_OPTIONS_H names; a header
    # included first names it, as a <...> in the flags would reach a shell.
    echo '#define FT_CONFIG_OPTIONS_H <zw_ftoption.h>' > "$options/zw_options_first.h"
    rm -rf "$work/freetype-build" "$prefix"
    local brotli="$work/brotli-install"
    # Without zlib FreeType still reads .pcf.gz: its own gzip code carries an inflater.
    emcmake cmake -S "$work/freetype" -B "$work/freetype-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="-I$options -include $options/zw_options_first.h" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_BROTLI=ON \
        -DBROTLIDEC_INCLUDE_DIRS="$brotli/include" \
        -DBROTLIDEC_LIBRARIES="$brotli/lib/libbrotlidec-static.a;$brotli/lib/libbrotlicommon-static.a"
    cmake --build "$work/freetype-build" -j"$jobs"
    cmake --install "$work/freetype-build"
    cp "$options/zw_ftoption.h" "$prefix/zw_ftoption.h"
}

build_engine() {
    emcmake cmake -S . -B "$work/engine" -DCMAKE_BUILD_TYPE=Release -DZW_WERROR=ON \
        -DZW_WEB=ON -DCMAKE_FIND_ROOT_PATH="$work/freetype-install;$work/brotli-install"
    cmake --build "$work/engine" -j"$jobs" --target zeichenwerk_engine zeichenwerk_engine_node
}

# The characters of Windows-1252, the page's default code page, from DejaVu Sans with its
# hinting: the engine converts them once while the page waits for its first font (see
# WarmUp in web/engine_bindings.cpp). The subset keeps the font's own timestamp, so the
# same DejaVu gives the same bytes and the page's version stays.
make_warm_up_font() {
    local dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    local characters
    characters="$(python3 -c 'print(bytes(range(32, 256)).decode("cp1252", "ignore"), end="")')"
    pyftsubset "$dejavu" --text="$characters" --output-file="$1" 2>/dev/null
}

assemble() {
    local stage="$work/page"
    rm -rf "$stage"
    mkdir -p "$stage"
    cp web/index.html web/style.css web/*.js web/manifest.webmanifest "$stage/"
    cp "$work/engine/web/zeichenwerk_engine.js" "$work/engine/web/zeichenwerk_engine.wasm" "$stage/"
    # The icons of the installed app: the desktop's, and PNGs where a system wants them.
    local icon=dist/org.zeichenwerk.Zeichenwerk.svg
    cp "$icon" "$stage/zeichenwerk.svg"
    for size in 192 512; do
        rsvg-convert --width "$size" --height "$size" "$icon" --output "$stage/zeichenwerk-$size.png"
    done
    make_warm_up_font "$stage/warm-up.ttf"
    python3 scripts/web_assemble.py "$stage"
    rm -rf "$out"
    mv "$stage" "$out"
}

mkdir -p "$work"
start=$SECONDS
install_missing
fetch_source brotli libbrotli1
fetch_source freetype libfreetype6
build_brotli
build_freetype
build_engine
assemble
echo "Built $out in $((SECONDS - start)) s."

if $serve; then
    echo "Zeichenwerk im Browser: http://127.0.0.1:$port/  (Strg+C beendet)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
