#!/usr/bin/env bash
# The window's test suite cross-built for Windows, run under Wine:
#   tests/windows/window_tests.sh WINDOW_BUILD_DIR [GTEST_ARGS...]
# The suite runs on Qt's Windows platform plugin, in an Xvfb display of its own: the Qt
# built for Windows has no offscreen plugin (that one draws text through Qt's own
# FreeType, which the Windows build leaves out), and modal dialogs stall on its minimal
# plugin under Wine. Wine hands no QT_* variable on to a Windows program, so the
# platform is set inside Wine's cmd. A window manager (openbox) activates the windows, as
# the cases that wait for an active window need. Its own Wine prefix, beside the build folder, is made
# once. The last line says how many cases passed, failed and were skipped.
set -euo pipefail
build="$(cd "$1" && pwd)"
shift
suite="$build/ui_tests.exe"
qt="$(sed -n 's/^ZW_WINDOWS_QT:[A-Z]*=//p' "$build/CMakeCache.txt")"
if [ ! -f "$suite" ] || [ ! -f "$qt/bin/Qt6Core.dll" ]; then
    echo "window_tests.sh: no ui_tests.exe or no Qt for Windows in $build" >&2
    exit 1
fi

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/install_missing.sh"
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
install_missing wine64 xvfb openbox

wine=wine
command -v wine >/dev/null || wine=/usr/lib/wine/wine64
wineserver=wineserver
command -v wineserver >/dev/null || wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$(dirname "$build")/wine-window"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Qt's DLLs and the compiler's runtime, which Qt's DLLs need, from where they were built.
gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
export WINEPATH="Z:$qt/bin;Z:$gcc_runtime;Z:/usr/x86_64-w64-mingw32/lib"

work="$(mktemp -d)"
xvfb_pid=""
openbox_pid=""
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_display "$work"

start=$SECONDS
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
fi
windows_name() { local name="Z:$1"; echo "${name//\//\\}"; }
# A batch file: Wine would hand quotes inside one argument of cmd on as \".
printf '@set QT_QPA_PLATFORM=windows\r\n@"%s" --gtest_brief=1 %s\r\n@exit /b %%ERRORLEVEL%%\r\n' \
    "$(windows_name "$suite")" "$*" >"$work/run.bat"
status=0
"$wine" cmd /c "$(windows_name "$work/run.bat")" >"$work/out.log" 2>&1 || status=$?
tr -d '\r' <"$work/out.log" | grep -v '^wine: Read access denied for device' || true
"$wineserver" -w 2>/dev/null || true
echo "== window tests under Wine took $((SECONDS - start)) s"
# The suite's own summary; Wine's cmd does not hand the suite's exit code on.
summary() { tr -d '\r' <"$work/out.log" | sed -n "s/$1/\\1/p" | tail -n1; }
ran="$(summary '^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*')"
passed="$(summary '^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*')"
skipped="$(summary '^\[  SKIPPED \] \([0-9]*\) tests\{0,1\}[.,].*')"
if [ -z "$ran" ]; then
    echo "window_tests.sh: the suite ended before its summary" >&2
    exit 1
fi
failed=$((ran - ${passed:-0} - ${skipped:-0}))
echo "window tests: ${passed:-0} passed, $failed failed, ${skipped:-0} skipped"
[ "$failed" -eq 0 ] && [ "$status" -eq 0 ]
