#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, in the Wine prefix of the Windows build
# (scripts/windows.sh sets WINEPREFIX; without it, the prefix beside the build folder).
#   tests/windows/wine_run.sh PROGRAM.exe ARGS...
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/build-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec /usr/lib/wine/wine64 "$@"
