#!/usr/bin/env bash
# The web page: installs what is missing, builds FreeType (from Debian's source package
# of the desktop's version) and the engine with Emscripten, puts the page together in
# build-web/ (an installable app: manifest, icons, service worker, files named by the
# build's version) and serves it on the loopback.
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

# FreeType as the desktop has it: the source package of the installed libfreetype6,
# with Debian's patches applied. A private sources list and lists folder add deb-src
# without touching the machine's apt configuration.
# A Debian source package of the version installed (binary package $2), with Debian's
# patches applied, unpacked into $work/$1. A private sources list and lists folder add
# deb-src without touching the machine's apt configuration.
fetch_source() {
    local source="$1" version
    version="$(dpkg-query -W -f='${Version}' "$2")"
    local stamp="$work/$source-$version.unpacked"
    if [ -f "$stamp" ]; then
        return
    fi
    local apt="$work/apt"
    rm -rf "$apt" "$work/$source"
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
    (cd "$apt/source" && apt-get source --download-only -q "${options[@]}" "$source=$version")
    local dsc
    dsc="$(ls "$apt/source/${source}"_*.dsc | head -n1)"
    dpkg-source -x "$dsc" "$work/$source"
    touch "$stamp"
}

# Brotli's decoder, for WOFF2 fonts as the desktop's FreeType reads them.
build_brotli() {
    local prefix="$work/brotli-install"
    if [ -f "$prefix/lib/libbrotlidec-static.a" ]; then
        return
    fi
    emcmake cmake -S "$work/brotli" -B "$work/brotli-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBROTLI_DISABLE_TESTS=ON
    cmake --build "$work/brotli-build" -j"$jobs" --target brotlicommon-static brotlidec-static
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$work/brotli-build"/libbrotlicommon-static.a "$work/brotli-build"/libbrotlidec-static.a "$prefix/lib/"
    cp -r "$work/brotli/c/include/brotli" "$prefix/include/"
}

brotli_libraries() {
    echo "$work/brotli-install/lib/libbrotlidec-static.a;$work/brotli-install/lib/libbrotlicommon-static.a"
}

build_freetype() {
    local prefix="$work/freetype-install"
    # The recipe of the build below: a FreeType built by another one is built again.
    local recipe="with brotli"
    if [ -f "$prefix/lib/libfreetype.a" ] && [ "$(cat "$prefix/recipe" 2>/dev/null)" = "$recipe" ]; then
        return
    fi
    rm -rf "$prefix" "$work/freetype-build"
    # Without zlib FreeType still reads .pcf.gz and WOFF: its own gzip code carries an
    # inflater.
    emcmake cmake -S "$work/freetype" -B "$work/freetype-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_BROTLI=ON \
        -DBROTLIDEC_INCLUDE_DIRS="$work/brotli-install/include" -DBROTLIDEC_LIBRARIES="$(brotli_libraries)"
    cmake --build "$work/freetype-build" -j"$jobs"
    cmake --install "$work/freetype-build"
    echo "$recipe" > "$prefix/recipe"
}

build_engine() {
    # The engine links FreeType as one archive (CMake's FindFreetype); Brotli's decoder,
    # which FreeType calls for WOFF2, joins every link of it.
    emcmake cmake -S . -B "$work/engine" -DCMAKE_BUILD_TYPE=Release -DZW_WERROR=ON \
        -DZW_WEB=ON -DCMAKE_FIND_ROOT_PATH="$work/freetype-install" \
        -DCMAKE_CXX_STANDARD_LIBRARIES="$(brotli_libraries | tr ';' ' ')"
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
fetch_source freetype libfreetype6
fetch_source brotli libbrotli1
build_brotli
build_freetype
build_engine
assemble
echo "Built $out in $((SECONDS - start)) s."

if $serve; then
    echo "Zeichenwerk im Browser: http://127.0.0.1:$port/  (Strg+C beendet)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
