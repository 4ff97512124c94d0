#!/usr/bin/env bash
# The Windows programs, cross-built here with Debian's mingw-w64: installs what is
# missing, fetches the Debian source packages of FreeType, libpng and Brotli in the
# versions the desktop has, builds them, the engine, zeichenwerk-cli.exe (static) and the
# test suites into build-windows/, runs the test suites under Wine and prints where
# everything is.
#   scripts/windows.sh          build and run the Windows tests
#   scripts/windows.sh --build  only build
# Nothing is fetched but Debian packages. Every phase prints what it cost.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

run_tests=true
case "${1:-}" in
    --build) run_tests=false ;;
    "") ;;
    *)
        echo "usage: scripts/windows.sh [--build]" >&2
        exit 2
        ;;
esac

out="$root/build-windows"
work="$out/deps"          # sources and the libraries' build folders
prefix="$out/prefix"      # the cross-built libraries, as the toolchain file finds them
engine="$out/engine"      # the project's own build folder
jobs="${ZW_JOBS:-$(nproc)}"
export ZW_WINDOWS_PREFIX="$prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

phase_start=$SECONDS
phase() {
    local now=$SECONDS
    if [ -n "${phase_name:-}" ]; then
        echo "== windows: $phase_name took $((now - phase_start)) s"
    fi
    phase_name="$1"
    phase_start=$now
    [ -n "$phase_name" ] && echo "== windows: $phase_name"
    return 0
}

source "$root/scripts/install_missing.sh"

packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 nsis ninja-build \
    cmake dpkg-dev libgtest-dev libcli11-dev libfreetype6 libpng16-16 libbrotli1 \
    fonts-dejavu-core fonts-dejavu-extra fonts-wine xfonts-utils fontconfig nodejs)

source "$root/scripts/debian_source.sh"

# FreeType's options are those of Debian's ftoption.h (through FT_CONFIG_OPTIONS_H), with
# the libraries the desktop's FreeType links (zlib, libpng, Brotli's decoder) and the
# render pool scaled as in the web build: a Windows long has 32 bits, and the pool counts
# its cells in longs.
build_brotli() {
    local install="$prefix"
    if [ -f "$install/lib/libbrotlidec-static.a" ] && [ -f "$prefix/brotli.version" ] &&
        [ "$(cat "$prefix/brotli.version")" = "$(source_version brotli)" ]; then
        return
    fi
    cmake -S "$work/brotli" -B "$work/brotli-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBROTLI_DISABLE_TESTS=ON >/dev/null
    cmake --build "$work/brotli-build" -j"$jobs" --target brotlidec-static brotlicommon-static
    mkdir -p "$install/lib" "$install/include"
    rm -rf "$install/include/brotli"
    cp -r "$work/brotli/c/include/brotli" "$install/include/"
    cp "$work/brotli-build/libbrotlidec-static.a" "$work/brotli-build/libbrotlicommon-static.a" \
        "$install/lib/"
    source_version brotli > "$prefix/brotli.version"
}

build_libpng() {
    if [ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/libpng.version" ] &&
        [ "$(cat "$prefix/libpng.version")" = "$(source_version libpng1.6)" ]; then
        return
    fi
    rm -rf "$work/libpng-build"
    cmake -S "$work/libpng1.6" -B "$work/libpng-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON >/dev/null
    cmake --build "$work/libpng-build" -j"$jobs"
    cmake --install "$work/libpng-build" >/dev/null
    source_version libpng1.6 > "$prefix/libpng.version"
}

build_freetype() {
    local options="$work/freetype-options"
    mkdir -p "$options"
    freetype_options "$work/freetype" > "$options/zw_ftoption.h.new"
    if [ -f "$prefix/lib/libfreetype.a" ] && cmp -s "$options/zw_ftoption.h.new" "$prefix/zw_ftoption.h" &&
        [ "$(cat "$prefix/freetype.version" 2>/dev/null)" = "$(source_version freetype)" ]; then
        rm "$options/zw_ftoption.h.new"
        return
    fi
    mv "$options/zw_ftoption.h.new" "$options/zw_ftoption.h"
    echo '#define FT_CONFIG_OPTIONS_H <zw_ftoption.h>' > "$options/zw_options_first.h"
    rm -rf "$work/freetype-build"
    local brotli="$prefix"
    cmake -S "$work/freetype" -B "$work/freetype-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="-I$options -include $options/zw_options_first.h" \
        -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_BROTLI=ON \
        -DBROTLIDEC_INCLUDE_DIRS="$brotli/include" \
        -DBROTLIDEC_LIBRARIES="$brotli/lib/libbrotlidec-static.a;$brotli/lib/libbrotlicommon-static.a" \
        >/dev/null
    cmake --build "$work/freetype-build" -j"$jobs"
    cmake --install "$work/freetype-build" >/dev/null
    cp "$options/zw_ftoption.h" "$prefix/zw_ftoption.h"
    source_version freetype > "$prefix/freetype.version"
}

# CLI11 is header-only; its Debian CMake package adds /usr/include, which would pull the
# build machine's C headers into the Windows compile, so its headers get a folder of their own.
copy_cli11() {
    if [ ! -f "$prefix/include/CLI/CLI.hpp" ] || [ /usr/include/CLI/CLI.hpp -nt "$prefix/include/CLI/CLI.hpp" ]; then
        mkdir -p "$prefix/include"
        rm -rf "$prefix/include/CLI"
        cp -r /usr/include/CLI "$prefix/include/CLI"
    fi
}

# The cross build's tests run under Wine (the emulator CTest puts before each suite).
build_engine() {
    cmake -S "$root" -B "$engine" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
        -DZW_WERROR=ON -DZW_BUILD_GUI=OFF \
        -DZW_WINDOWS_PREFIX="$prefix" -DZW_BUILD_TESTS=ON \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/windows/wine_run.sh" \
        -DZW_DEJAVU_DIR="Z:/usr/share/fonts/truetype/dejavu" >/dev/null
    cmake --build "$engine" -j"$jobs"
}

# The Linux zeichenwerk-cli and the web parity test's fixture writer, which the parity
# test compares with; built in the desktop build folder where they are missing.
linux="${ZW_LINUX_BUILD:-$root/build}"
build_linux_side() {
    if [ ! -f "$linux/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_WERROR=ON >/dev/null
    fi
    cmake --build "$linux" -j"$jobs" --target zeichenwerk-cli web_fixtures >/dev/null
}

# The hook of the window's part: Qt 6 cross-built from Debian's qt6-base source package,
# zeichenwerk.exe, the NSIS setup and the zip are scripts/windows_qt.sh's; until it
# exists, this does nothing. It finds this build's folders and settings in its
# environment: ZW_WINDOWS_OUT (build-windows/), ZW_WINDOWS_ENGINE (the engine's build
# folder), ZW_WINDOWS_PREFIX (the cross-built libraries), ZW_WINDOWS_TOOLCHAIN, ZW_JOBS,
# WINEPREFIX; it gets --build when no test is to run, and puts the setup and the zip into
# build-windows/setup/.
build_window() {
    if [ -x "$root/scripts/windows_qt.sh" ]; then
        local asked=()
        $run_tests || asked=(--build)
        ZW_WINDOWS_OUT="$out" ZW_WINDOWS_ENGINE="$engine" ZW_WINDOWS_TOOLCHAIN="$toolchain" \
            ZW_JOBS="$jobs" "$root/scripts/windows_qt.sh" "${asked[@]}"
    fi
}

# Wine's own prefix, in a folder of the build, made once; the test fonts are registered in
# it (the folder windows/Fonts and the registry's font list), as an installer would.
export WINEPREFIX="$out/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine="/usr/lib/wine/wine64"
prepare_wine() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$wine" wineboot -i >/dev/null 2>&1
        /usr/lib/wine/wineserver -w
    fi
    # DejaVu for the parity test; Wine's "MS Sans Serif" (fonts-wine), a bitmap .fon, for
    # the registry's side of the font search.
    "$root/tests/windows/register_fonts.sh" "$wine" /usr/share/fonts/truetype/dejavu \
        /usr/share/wine/fonts/sserife.fon
}

# Wine's server and its helper processes (services, devices) are started once, with no
# pipe of the tests' for them to inherit and hold, and kept until the tests end: each
# program then starts in a tenth of a second, and none waits for the prefix to wind down.
wineserver_started=false
start_wine() {
    /usr/lib/wine/wineserver -p
    wineserver_started=true
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1
}
stop_wine() {
    if $wineserver_started; then
        /usr/lib/wine/wineserver -k 2>/dev/null || true
        wineserver_started=false
    fi
}
trap stop_wine EXIT

run_windows_tests() {
    start_wine
    ctest --test-dir "$engine" --output-on-failure -j"$jobs"
    node "$root/tests/windows/parity.mjs" --linux "$linux/src/app/cli/zeichenwerk-cli" \
        --windows "$engine/src/app/cli/zeichenwerk-cli.exe" --wine "$root/tests/windows/wine_run.sh" \
        --fixtures "$linux/tests/web/web_fixtures" --dejavu /usr/share/fonts/truetype/dejavu \
        --cases "$root/tests/web/parity.mjs" --fon /usr/share/wine/fonts/sserife.fon
    stop_wine
}

mkdir -p "$out" "$work"
phase "installing what is missing"
install_missing "${packages[@]}"
phase "fetching the source packages"
fetch_source brotli libbrotli1
fetch_source freetype libfreetype6
fetch_source libpng1.6 libpng16-16
phase "building Brotli, libpng and FreeType"
build_brotli
build_libpng
build_freetype
copy_cli11
phase "building the engine, zeichenwerk-cli.exe and the test suites"
build_engine
phase "the window, the setup and the zip"
build_window
if $run_tests; then
    phase "preparing Wine and the Linux side of the parity test"
    prepare_wine
    build_linux_side
    phase "the Windows tests under Wine"
    run_windows_tests
fi
phase ""

version="$(sed -n 's/^project(Zeichenwerk VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
echo "zeichenwerk-cli.exe: $engine/src/app/cli/zeichenwerk-cli.exe"
if [ -f "$out/Zeichenwerk/zeichenwerk.exe" ]; then
    echo "zeichenwerk.exe:     $out/Zeichenwerk/zeichenwerk.exe (Qt's DLLs beside it)"
    echo "Setup:               $out/setup/Zeichenwerk-Setup-$version.exe"
    echo "Zip:                 $out/setup/Zeichenwerk-$version-Windows.zip"
fi
echo "Test suites:         $engine/tests/*/*_tests.exe (ctest --test-dir $engine)"
echo "Libraries:           $prefix"
exit 0
