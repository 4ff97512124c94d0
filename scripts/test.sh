#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test: once in a normal build, once cross-built for Windows under Wine, once
# under AddressSanitizer and UndefinedBehaviorSanitizer.
#   --quick  the edit-build-test loop: one build, the tests once, nothing installed,
#            no unprivileged rerun, no Windows build, no sanitizer pass.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
    --quick) quick=true ;;
    "") ;;
    *)
        echo "usage: scripts/test.sh [--quick]" >&2
        exit 2
        ;;
esac

# ZW_JOBS: parallel jobs of the builds and tests (all cores), also for scripts/windows.sh.
jobs="${ZW_JOBS:-$(nproc)}"

if $quick; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_WERROR=ON -DZW_BUILD_BENCH=ON
    cmake --build build -j"$jobs"
    ctest --test-dir build --output-on-failure -j"$jobs"
    echo "All tests passed (quick: no sanitizer pass)."
    exit 0
fi

# Where the time goes, for a run that takes too long: what each phase cost.
phase_name=""
phase_start=0
phase() {
    if [ -n "$phase_name" ]; then
        echo "== $phase_name took $((SECONDS - phase_start)) s"
    fi
    phase_name="$1"
    phase_start=$SECONDS
    echo "== $1 (after ${SECONDS} s)"
}

phase "installing what is missing"
scripts/install-deps.sh

phase "the web page and its engine"
# The web page: the engine as WebAssembly and the page in build-web/, then the browser
# test's npm packages (playwright-core drives Debian's chromium; it downloads no browser).
# The parity test (the engine under Node against zeichenwerk-cli) and the browser test
# run with the others below.
scripts/web.sh --build
if [ ! -d tests/web/node_modules/playwright-core ] || [ ! -d tests/web/node_modules/axe-core ] ||
    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
fi
web_tests=(-DZW_WEB_ENGINE="$PWD/build-wasm/engine/web/zeichenwerk_engine_node.js"
           -DZW_WEB_SITE="$PWD/build-web")

# The benchmarks are built too (not run), so that a change of an interface they use
# shows here and not only when someone measures.
phase "the desktop build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_WERROR=ON -DZW_BUILD_BENCH=ON \
    "${web_tests[@]}"
cmake --build build -j"$jobs"
phase "the tests"
ctest --test-dir build --output-on-failure -j"$jobs"

# Root passes every permission check, so the tests of read-only files and folders skip
# under root; run them once more as an unprivileged user, from a copy that user can read.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    unprivileged="$(mktemp -d)"
    cp build/tests/capture/capture_tests build/tests/font/font_tests build/tests/ui/ui_tests \
        "$unprivileged/"
    chmod 755 "$unprivileged"
    as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp)
    if (cd /tmp && "${as_nobody[@]}" "$unprivileged/font_tests" --gtest_list_tests >/dev/null); then
        (cd /tmp && "${as_nobody[@]}" "$unprivileged/capture_tests" --gtest_brief=1 \
            --gtest_filter='FontFileBytes.*')
        (cd /tmp && "${as_nobody[@]}" "$unprivileged/font_tests" --gtest_brief=1 \
            --gtest_filter='WriteFileAtomicallyTest.*')
        (cd /tmp && "${as_nobody[@]}" "$unprivileged/ui_tests" --gtest_brief=1 \
            --gtest_filter='SaveWindowTest.*')
    else
        echo "Note: cannot run tests as an unprivileged user here; permission tests stay skipped."
    fi
    rm -rf "$unprivileged"
fi

# The Windows programs, cross-built with mingw-w64 into build-windows/: the engine's and
# the command line's suites and the parity test against build/'s zeichenwerk-cli under
# Wine; Qt for Windows (built once a machine, then taken from ~/.cache/zeichenwerk),
# zeichenwerk.exe, the setup and the zip, the window's suite under Wine and the setup's
# test. It prints what each of its own phases costs.
phase "the Windows programs under Wine"
ZW_JOBS="$jobs" ZW_LINUX_BUILD="$PWD/build" scripts/windows.sh

phase "the sanitizer build"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZW_WERROR=ON -DZW_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
phase "the tests under the sanitizers"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
phase "done"

echo "All tests passed."
