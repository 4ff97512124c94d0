#!/usr/bin/env bash
# Installs the Debian 12 packages Zeichenwerk needs to build, run and test,
# asking apt-get only for those that are missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libfreetype-dev libfontconfig-dev libcli11-dev libpng-dev
    qt6-base-dev qt6-translations-l10n
    desktop-file-utils appstream dpkg-dev man-db file
    fonts-dejavu-core fonts-dejavu-extra xfonts-utils
    # the web page: Emscripten builds the engine, Node runs its tests, chromium the page's,
    # Firefox ESR the Firefox test; the app's icons (librsvg2-bin) and the engine's warm-up
    # font (fonttools) are made at build time
    emscripten nodejs npm chromium firefox-esr librsvg2-bin fonttools
    # the Windows programs: mingw-w64 cross-builds them, Wine runs their tests, NSIS
    # makes the setup
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 fonts-wine nsis ninja-build
)

missing=()
for package in "${packages[@]}"; do
    # Node.js from elsewhere (NodeSource's nodejs brings its own npm and conflicts with
    # Debian's npm package) serves as well as Debian's.
    if [ "$package" = npm ] && command -v npm >/dev/null; then
        continue
    fi
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
