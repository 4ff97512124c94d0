#!/usr/bin/env bash
# The window for Windows: Qt 6 cross-built with mingw-w64 from Debian's qt6-base source
# package (kept in a cache folder outside the work tree, so that only a new machine pays
# for its build), zeichenwerk.exe built against it, the folder of the files a Windows
# user gets, the setup program made with NSIS and the same files as a zip.
#   scripts/windows_qt.sh          Qt, the window, the setup program and the zip, then the
#                                  window's tests and the setup's under Wine
#   scripts/windows_qt.sh --build  only build
#   scripts/windows_qt.sh qt       only build Qt (or find it in the cache) and print its folder
# scripts/windows.sh calls it once the engine's libraries for Windows are built; these
# tell it where they are (each has a default for a run of its own):
#   ZW_WINDOWS_OUT       the Windows build folder (build-windows/)
#   ZW_WINDOWS_PREFIX    the cross-built FreeType, libpng, Brotli and CLI11 ($ZW_WINDOWS_OUT/prefix)
#   ZW_WINDOWS_ENGINE    the engine's build folder, whose zeichenwerk-cli.exe is shipped;
#                        without it the window's build folder makes one
#   ZW_WINDOWS_TOOLCHAIN the CMake toolchain file (cmake/mingw-w64-x86_64.cmake)
#   ZW_WINDOWS_QT_CACHE  where built Qts are kept (~/.cache/zeichenwerk)
#   ZW_WINDOWS_JOBS, ZW_JOBS  parallel jobs (all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

what=all
case "${1:-}" in
    "") ;;
    --build) what=build ;;
    qt) what=qt ;;
    *)
        echo "usage: scripts/windows_qt.sh [--build|qt]" >&2
        exit 2
        ;;
esac

# Qt's build takes most of a small machine for several minutes; others may work beside it.
jobs="${ZW_WINDOWS_JOBS:-${ZW_JOBS:-$(nproc)}}"
cache="${ZW_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zeichenwerk}"
toolchain="${ZW_WINDOWS_TOOLCHAIN:-$root/cmake/mingw-w64-x86_64.cmake}"

source "$root/scripts/install_missing.sh"

# Debian's source packages through a private sources list that adds deb-src (its lists
# and the unpacked source under the cache folder), as for the engine's libraries.
work="$cache"
source "$root/scripts/debian_source.sh"

# What Qt is built with. A change here, in the toolchain file's compilers or in the
# compiler's version gives another cache folder.
#   Shared libraries: users may replace Qt's DLLs, as its licence (LGPL) asks.
#   No FreeType of Qt's own: Qt draws its widgets' text through Windows' font engines, and
#     the engine links Debian's FreeType, which has Debian's security fixes.
#   No tablet events: Debian's source package leaves out the tablet header (wintab.h) for
#     its licence.
#   Qt's own copies of the image and text libraries it needs, so that its DLLs need
#     nothing but Windows and the compiler's runtime.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_freetype=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)

qt_source_version=""
qt_prefix=""
qt_key=""
# The folder of the Qt to build: named by the source package's version and a key of what
# it is built with. The installed qt6-base-dev's version where that Qt is in the cache
# (no look at the source index then), else the version the source index offers: the
# installed one, or the newest of the same upstream version once that revision is gone.
qt_folder() {
    # The toolchain file's system and compilers count, not where it finds libraries.
    qt_key="$( { printf '%s\n' "${qt_options[@]}"
                 grep -E '^set\(CMAKE_(SYSTEM_[A-Z]+|C_COMPILER|CXX_COMPILER|RC_COMPILER) ' "$toolchain"
                 x86_64-w64-mingw32-g++-posix --version | head -n1; } | sha256sum | cut -c1-12)"
    qt_source_version="$(installed_source_version qt6-base-dev)"
    if [ ! -f "$cache/qt-${qt_source_version#*:}-$qt_key/.complete" ]; then
        prepare_apt
        qt_source_version="$(fetchable_version qt6-base "$qt_source_version")"
    fi
    qt_prefix="$cache/qt-${qt_source_version#*:}-$qt_key"
}

build_qt() {
    install_missing g++-mingw-w64-x86-64-posix ninja-build cmake dpkg-dev perl \
        qt6-base-dev qt6-base-dev-tools
    qt_folder
    if [ -f "$qt_prefix/.complete" ]; then
        echo "Qt $qt_source_version for Windows from the cache: $qt_prefix"
        return
    fi
    echo "Building Qt $qt_source_version for Windows into $qt_prefix (once a machine)"
    local start=$SECONDS
    fetch_source qt6-base qt6-base-dev
    if [ "$(source_version qt6-base)" != "$qt_source_version" ]; then
        echo "windows_qt.sh: fetched qt6-base $(source_version qt6-base), not $qt_source_version" >&2
        exit 1
    fi
    local source="$work/qt6-base"
    local build="$qt_prefix.build"
    rm -rf "$build" "$qt_prefix"
    local fetched=$SECONDS
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}"
    local configured=$SECONDS
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build" >/dev/null
    # Qt's licence texts and where they came from, for the folder of licences beside the
    # programs.
    cp "$source/debian/copyright" "$qt_prefix/debian-copyright"
    cp -r "$source/LICENSES" "$qt_prefix/LICENSES"
    echo "qt6-base $qt_source_version" >"$qt_prefix/debian-source"
    echo "Built Qt $qt_source_version for Windows in $((SECONDS - start)) s" \
        "(source package $((fetched - start)) s, configure $((configured - fetched)) s," \
        "$jobs jobs): $qt_prefix"
    # The source and its download are large and needed no more.
    rm -rf "$build" "$source" "$work/apt/source" "$work/qt6-base.version" "$work"/qt6-base-*.unpacked \
        "$work"/qt6-base_*.orig.tar.* "$work"/qt6-base_*.debian.tar.*
    touch "$qt_prefix/.complete"
}

# Qt's German texts where Qt looks for them (its prefix's translations folder), for the
# window's tests; Debian's .qm files are the same on every system and of the same Qt version.
qt_translations() {
    install_missing qt6-translations-l10n
    mkdir -p "$qt_prefix/translations"
    cmp -s /usr/share/qt6/translations/qtbase_de.qm "$qt_prefix/translations/qtbase_de.qm" ||
        cp /usr/share/qt6/translations/qtbase_de.qm "$qt_prefix/translations/"
}

mkdir -p "$cache"
build_qt
qt_translations
if [ "$what" = qt ]; then
    echo "$qt_prefix"
    exit 0
fi

out="${ZW_WINDOWS_OUT:-$root/build-windows}"
prefix="${ZW_WINDOWS_PREFIX:-$out/prefix}"
engine="${ZW_WINDOWS_ENGINE:-}"
window="$out/window"  # the window's build folder
stage="$out/Zeichenwerk" # what a Windows user gets, as the zip holds it and the setup installs it
setup="$out/setup"    # the setup program and the zip
version="$(sed -n 's/^project(Zeichenwerk VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
strip=x86_64-w64-mingw32-strip

build_window() {
    install_missing nsis zip qt6-translations-l10n libz-mingw-w64-dev libcli11-dev
    if [ ! -d "$prefix" ]; then
        echo "windows_qt.sh: no libraries for Windows in $prefix; scripts/windows.sh builds them" >&2
        exit 1
    fi
    # The same settings as the engine's build folder, and the window with its tests.
    cmake -S "$root" -B "$window" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
        -DZW_WERROR=ON -DZW_BUILD_GUI=ON -DZW_WINDOWS_PREFIX="$prefix" -DZW_WINDOWS_QT="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DZW_DEJAVU_DIR="Z:/usr/share/fonts/truetype/dejavu" >/dev/null
    # The window's test suite needs zeichenwerk-cli.exe of this build folder too.
    cmake --build "$window" -j"$jobs" --target zeichenwerk ui_tests
}

# A program the window's build folder made. Qt's project setup puts the programs of a
# Windows build beside each other at the top of the build folder, where they find each
# other's DLLs.
built() {
    local found
    found="$(find "$window" -path "$window/CMakeFiles" -prune -o -name "$1" -type f -print | head -n1)"
    if [ -z "$found" ]; then
        echo "windows_qt.sh: $1 is missing from $window" >&2
        exit 1
    fi
    echo "$found"
}

# A program or library as it is shipped: without its debugging information.
ship() {
    mkdir -p "$(dirname "$2")"
    "$strip" --strip-unneeded -o "$2" "$1"
}

# Every DLL a shipped program or library imports is either Windows' own or shipped
# beside the programs; a DLL of the cross-compiler's or of Qt's that is missing would
# show only on a Windows without it.
check_imports() {
    local missing=0 file name
    while IFS= read -r -d '' file; do
        while read -r name; do
            if [[ $name =~ ^(lib.*|Qt6.*|zlib.*|freetype.*|png.*)\.dll$ ]] &&
                [ ! -f "$stage/$name" ]; then
                echo "windows_qt.sh: ${file#"$stage"/} needs $name, which is not shipped" >&2
                missing=1
            fi
        done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p')
    done < <(find "$stage" \( -name '*.exe' -o -name '*.dll' \) -print0)
    [ "$missing" -eq 0 ] || exit 1
}

# The source package and version a binary package was built from.
debian_source() {
    dpkg-query -W -f='${source:Package} ${source:Version}' "$1"
}

# The library's source package as the engine's build recorded it (the newest of the same
# upstream version where the installed revision had gone from the source index), else
# the installed one's.
built_source() {
    local name="$1" binary="$2"
    local source
    source="$(dpkg-query -W -f='${source:Package}' "$binary")"
    if [ -f "$prefix/$name.version" ]; then
        echo "$source $(cat "$prefix/$name.version")"
    else
        debian_source "$binary"
    fi
}

# The licence texts beside the programs: for each library what Debian's copyright file
# says (of the package the library was built from), the texts that file names under
# /usr/share/common-licenses, Qt's own licence texts, and a list of which library is
# where, from which Debian source package.
licences() {
    local folder="$stage/Lizenzen"
    mkdir -p "$folder"
    cp "$qt_prefix/debian-copyright" "$folder/qt6-base.txt"
    cp -r "$qt_prefix/LICENSES" "$folder/qt6-base"
    local rows=()
    local qt_source="qt6-base $qt_source_version"
    [ -f "$qt_prefix/debian-source" ] && qt_source="$(cat "$qt_prefix/debian-source")"
    rows+=("Qt 6 (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms\\qwindows.dll, styles\\*.dll)|$qt_source|qt6-base.txt, qt6-base\\")
    local entry name files binary copyright source
    for entry in \
        "Qts deutsche Texte (translations\\qtbase_de.qm)|qt6-translations-l10n|/usr/share/doc/qt6-translations-l10n/copyright|" \
        "FreeType (in beiden Programmen)|libfreetype6|/usr/share/doc/libfreetype6/copyright|freetype" \
        "libpng (in beiden Programmen)|libpng16-16|/usr/share/doc/libpng16-16/copyright|libpng" \
        "zlib (in beiden Programmen)|libz-mingw-w64-dev|/usr/share/doc/libz-mingw-w64-dev/copyright|" \
        "Brotli-Decoder (in beiden Programmen)|libbrotli1|/usr/share/doc/libbrotli1/copyright|brotli" \
        "CLI11 (in bin\\zeichenwerk-cli.exe)|libcli11-dev|/usr/share/doc/libcli11-dev/copyright|" \
        "GCC-Laufzeit (libstdc++-6.dll, libgcc_s_seh-1.dll)|gcc-mingw-w64-x86-64-posix-runtime|/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright|" \
        "winpthreads (libwinpthread-1.dll)|mingw-w64-x86-64-dev|/usr/share/doc/mingw-w64-x86-64-dev/copyright|"; do
        IFS='|' read -r name binary copyright files <<<"$entry"
        # Brotli only where the engine's FreeType was built with it.
        if [ "$files" = brotli ] &&
            ! compgen -G "$prefix/lib/libbrotlidec*" >/dev/null &&
            ! compgen -G "$prefix/brotli/lib/libbrotlidec*" >/dev/null; then
            continue
        fi
        if [ -n "$files" ]; then
            source="$(built_source "$files" "$binary")"
        else
            source="$(debian_source "$binary")"
        fi
        cp "$copyright" "$folder/${source%% *}.txt"
        rows+=("$name|$source|${source%% *}.txt")
    done
    local common
    mkdir -p "$folder/common-licenses"
    for common in $(cat "$folder"/*.txt | grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*' |
        sed 's|.*/||; s/\.$//' | sort -u); do
        if [ -f "/usr/share/common-licenses/$common" ]; then
            cp "/usr/share/common-licenses/$common" "$folder/common-licenses/$common.txt"
        fi
    done
    {
        echo "Zeichenwerk $version für Windows"
        echo
        echo "Diese Bibliotheken stecken in den Programmen oder liegen als DLL neben ihnen."
        echo "Alle sind aus den Quellpaketen von Debian (mit Debians Änderungen) für Windows"
        echo "gebaut; die Dateien dieses Ordners nennen ihre Urheber und Lizenzen. Wo sie auf"
        echo "/usr/share/common-licenses/ verweisen, liegt der Text in common-licenses\\."
        echo
        echo "Qt steht unter der LGPL 3: seine DLLs liegen einzeln neben zeichenwerk.exe und"
        echo "lassen sich durch eigene ersetzen. Der Quelltext ist Debians Quellpaket qt6-base"
        echo "in der genannten Version."
        local row
        for row in "${rows[@]}"; do
            IFS='|' read -r name source files <<<"$row"
            echo
            echo "$name"
            echo "  Debian-Quellpaket: $source"
            echo "  Lizenz: $files"
        done
    } >"$folder/LIESMICH.txt"
    # Windows' editor shows them best with its own line breaks.
    find "$folder" -type f -name '*.txt' -exec sed -i 's/\r\{0,1\}$/\r/' {} +
}

assemble() {
    rm -rf "$stage"
    mkdir -p "$stage"
    ship "$(built zeichenwerk.exe)" "$stage/zeichenwerk.exe"
    # The command line in a folder of its own, which the setup puts on the search path
    # when asked: Qt's DLLs beside the window are for it alone, and not for other programs
    # that look for DLLs along the search path.
    local cli
    if [ -n "$engine" ]; then
        cli="$engine/src/app/cli/zeichenwerk-cli.exe"
    else
        cli="$(built zeichenwerk-cli.exe)"
    fi
    ship "$cli" "$stage/bin/zeichenwerk-cli.exe"
    local library
    for library in Qt6Core Qt6Gui Qt6Widgets; do
        ship "$qt_prefix/bin/$library.dll" "$stage/$library.dll"
    done
    ship "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/qwindows.dll"
    for library in "$qt_prefix"/plugins/styles/*.dll; do
        [ -f "$library" ] || continue
        ship "$library" "$stage/styles/$(basename "$library")"
    done
    for library in libstdc++-6.dll libgcc_s_seh-1.dll; do
        ship "$(x86_64-w64-mingw32-g++-posix -print-file-name="$library")" "$stage/$library"
    done
    ship /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/libwinpthread-1.dll"
    mkdir -p "$stage/translations"
    cp "$qt_prefix/translations/qtbase_de.qm" "$stage/translations/"
    # Where Qt finds its plugins and texts: beside the program, wherever it is installed.
    printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
    check_imports
    licences
}

# The setup program: NSIS's script with the list of files (and, for the uninstaller, of
# files and folders to remove) written from the folder assembled above.
make_setup() {
    rm -rf "$setup"
    mkdir -p "$setup"
    local lists="$out/setup-lists"
    rm -rf "$lists"
    mkdir -p "$lists"
    local dir file
    {
        while IFS= read -r dir; do
            echo "SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
            find "$stage/$dir" -maxdepth 1 -type f -printf '%P\n' | sort | while IFS= read -r file; do
                echo "File \"$stage/${dir:+$dir/}$file\""
            done
        done < <(cd "$stage" && find . -type d -printf '%P\n' | sort)
    } >"$lists/install.nsh"
    {
        (cd "$stage" && find . -type f -printf '%P\n' | sort) | while IFS= read -r file; do
            echo "Delete \"\$INSTDIR\\${file//\//\\}\""
        done
        # Deepest folders first; a folder the user put files into stays.
        (cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | sort -r) | while IFS= read -r dir; do
            echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
        done
    } >"$lists/uninstall.nsh"
    local size_kb
    size_kb="$(du -sk "$stage" | cut -f1)"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DLISTS="$lists" -DSIZE_KB="$size_kb" \
        -DICON="$root/dist/windows/zeichenwerk.ico" -DOUTFILE="$setup/Zeichenwerk-Setup-$version.exe" \
        "$root/dist/windows/zeichenwerk.nsi"
    (cd "$out" && rm -f "$setup/Zeichenwerk-$version-Windows.zip" &&
        zip -q -r -X "$setup/Zeichenwerk-$version-Windows.zip" "$(basename "$stage")")
}

start=$SECONDS
build_window
echo "== windows_qt: the window built in $((SECONDS - start)) s"
step=$SECONDS
assemble
make_setup
echo "== windows_qt: the files, the setup and the zip in $((SECONDS - step)) s"
echo "zeichenwerk.exe: $stage/zeichenwerk.exe (with Qt's DLLs beside it)"
echo "Setup:           $setup/Zeichenwerk-Setup-$version.exe"
echo "Zip:             $setup/Zeichenwerk-$version-Windows.zip"
if [ "$what" = all ]; then
    "$root/tests/windows/window_tests.sh" "$window"
    "$root/tests/windows/setup_test.sh" "$out"
fi
