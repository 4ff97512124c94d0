#!/usr/bin/env bash
# Installs what is missing, builds Zeichenwerk and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target zeichenwerk zeichenwerk-cli
exec build/src/app/window/zeichenwerk "$@"
