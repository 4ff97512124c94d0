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

source "$root/scripts/install_missing.sh"

# Emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

# librsvg2-bin draws the app's icons, fonttools cuts the engine's warm-up font out of
# DejaVu Sans.
packages=(emscripten cmake dpkg-dev python3 libfreetype6 libbrotli1 librsvg2-bin fonttools fonts-dejavu-core)

# Debian's source packages (prepare_apt, fetch_source) and FreeType's options
# (freetype_options), shared with the Windows build.
source "$root/scripts/debian_source.sh"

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

build_freetype() {
    local prefix="$work/freetype-install"
    local options="$work/freetype-options"
    mkdir -p "$options"
    freetype_options "$work/freetype" > "$options/zw_ftoption.h.new"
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
    # The engine's tables into the page, so that its controls work before the engine runs.
    node scripts/web_tables.mjs "$work/engine/web/zeichenwerk_engine_node.js" "$stage/index.html"
    python3 scripts/web_assemble.py "$stage"
    rm -rf "$out"
    mv "$stage" "$out"
}

mkdir -p "$work"
start=$SECONDS
install_missing "${packages[@]}"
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
