#!/usr/bin/env bash
# The setup program and the zip as a Windows user meets them, in a Wine prefix of their own:
#   tests/windows/setup_test.sh [BUILD_WINDOWS_DIR]   (build-windows/ by default)
# Installs silently with the search-path option, checks every file, the Start-menu entry,
# the "Apps" entry, "Öffnen mit" for .font files and the search path; starts the installed
# window under Xvfb (with openbox) and takes a screenshot; opens a font text and a file that
# is none through the command "Öffnen mit" runs; then uninstalls and checks that the prefix
# holds again exactly what it held before, and the search path what it was. Each step says
# what it took; the last line counts the checks.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
out="$(cd "${1:-$root/build-windows}" && pwd)"
stage="$out/Zeichenwerk"
version="$(sed -n 's/^project(Zeichenwerk VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
setup="$out/setup/Zeichenwerk-Setup-$version.exe"
zip="$out/setup/Zeichenwerk-$version-Windows.zip"
work="$out/setup-test"

source "$root/scripts/install_missing.sh"
source "$root/tests/windows/display.sh"
install_missing wine64 xvfb openbox x11-utils imagemagick unzip

for file in "$setup" "$zip" "$stage/zeichenwerk.exe"; do
    if [ ! -e "$file" ]; then
        echo "setup_test.sh: $file is missing; scripts/windows_qt.sh builds it" >&2
        exit 1
    fi
done

wine=wine
command -v wine >/dev/null || wine=/usr/lib/wine/wine64
wineserver=wineserver
command -v wineserver >/dev/null || wineserver=/usr/lib/wine/wineserver64

passed=0
failed=0
check() { # check DESCRIPTION COMMAND...
    local what="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what" >&2
    fi
}
step_start=$SECONDS
step() {
    local now=$SECONDS
    [ -n "${step_name:-}" ] && echo "== setup test: $step_name took $((now - step_start)) s"
    step_name="$1"
    step_start=$now
    [ -n "$step_name" ] && echo "== setup test: $step_name"
    return 0
}

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/wine"
export WINEDEBUG=-all
# No Mono or Gecko: the prefix does without them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=""
openbox_pid=""
window_pids=()
cleanup() {
    local pid
    for pid in "${window_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    "$wineserver" -k 2>/dev/null || true
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    return 0
}
trap cleanup EXIT

step "starting Xvfb, openbox and a new Wine prefix"
start_display "$work"
"$wine" wineboot -i >"$work/wineboot.log" 2>&1
"$wineserver" -w
drive_c="$WINEPREFIX/drive_c"
# A search path of the user's own, which the uninstaller must give back as it was.
"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Werkzeuge;%USERPROFILE%\bin' /f \
    >/dev/null 2>&1
user_path_before="$("$wine" reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *Path *REG_EXPAND_SZ *//p')"
# What Wine itself changes while programs run (its temporary files, caches, the
# uninstaller's own copy in the temporary folder) is no installed file.
prefix_files() {
    (cd "$drive_c" && find . -path ./users/*/Temp -prune -o -path ./users/*/AppData/Local/Temp \
        -prune -o -path ./windows -prune -o -print | sort)
}
prefix_files >"$work/files-before"

step "installing silently (/S /PATH)"
"$wine" "$setup" /S /PATH
"$wineserver" -w
install="$drive_c/Program Files/Zeichenwerk"
while IFS= read -r file; do
    check "installed: $file" test -f "$install/$file"
    check "installed unchanged: $file" cmp -s "$stage/$file" "$install/$file"
done < <(cd "$stage" && find . -type f -printf '%P\n' | sort)
check "uninstall.exe" test -f "$install/uninstall.exe"
check "Start-menu entry" test -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zeichenwerk.lnk"

reg_value() { # reg_value KEY NAME: the value's data, or nothing
    "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_default() { # reg_default KEY
    "$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p'
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zeichenwerk'
check "Apps: DisplayName" test "$(reg_value "$uninstall_key" DisplayName)" = Zeichenwerk
check "Apps: DisplayVersion" test "$(reg_value "$uninstall_key" DisplayVersion)" = "$version"
check "Apps: UninstallString" test "$(reg_value "$uninstall_key" UninstallString)" = \
    '"C:\Program Files\Zeichenwerk\uninstall.exe"'
lists_zeichenwerk() {
    "$wine" reg query 'HKLM\Software\Classes\.font\OpenWithProgids' /v Zeichenwerk.Fonttext \
        >/dev/null 2>&1
}
check "Öffnen mit: .font lists Zeichenwerk" lists_zeichenwerk
open_command="$(reg_default 'HKLM\Software\Classes\Zeichenwerk.Fonttext\shell\open\command')"
check "Öffnen mit: command ($open_command)" test "$open_command" = \
    '"C:\Program Files\Zeichenwerk\zeichenwerk.exe" "%1"'
user_path="$(reg_value 'HKCU\Environment' Path)"
check "search path: $user_path" test "$user_path" = "$user_path_before;C:\\Program Files\\Zeichenwerk\\bin"
cli_version="$("$wine" "$install/bin/zeichenwerk-cli.exe" --version | tr -d '\r')"
is_version() { [[ $1 == "zeichenwerk-cli $version "* ]]; }
check "the installed zeichenwerk-cli runs: $cli_version" is_version "$cli_version"
# A new console finds it along the search path, as a user's would.
cli_on_path="$("$wine" cmd /c 'zeichenwerk-cli --version' 2>/dev/null | tr -d '\r')"
check "zeichenwerk-cli along the search path: $cli_on_path" is_version "$cli_on_path"

# The top-level windows of the X display whose title starts with $1, as "id" lines.
windows_titled() {
    xwininfo -root -tree 2>/dev/null | grep -F "\"$1" | grep -v ' 1x1+' | awk '{print $1}'
}
wait_for_window() { # wait_for_window TITLE SECONDS
    local end=$((SECONDS + $2))
    while [ $SECONDS -lt $end ]; do
        if [ -n "$(windows_titled "$1")" ]; then
            return 0
        fi
        sleep 0.5
    done
    return 1
}
main_title="Zeichenwerk für BASCOM AVR"
close_windows() {
    local pid
    for pid in "${window_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    window_pids=()
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}

step "starting the installed window"
"$wine" "C:\\Program Files\\Zeichenwerk\\zeichenwerk.exe" >"$work/window.log" 2>&1 &
window_pids+=($!)
# A first start in a new prefix fills Wine's font cache: it can take many seconds.
check "the window shows: $main_title" wait_for_window "$main_title" 120
sleep 2
import -window root "$work/window.png" 2>/dev/null
colours="$(convert "$work/window.png" -format '%k' info: 2>/dev/null || echo 0)"
check "the screenshot shows a drawn window ($colours colours): $work/window.png" test "$colours" -gt 20
close_windows

step "Öffnen mit: a font text and a file that is none"
# The command of "Öffnen mit", as Explorer runs it, with a font text the installed
# command line writes.
dejavu='Z:\usr\share\fonts\truetype\dejavu\DejaVuSans.ttf'
"$wine" "$install/bin/zeichenwerk-cli.exe" --font-file "$dejavu" --size 12 -o 'C:\users\Public\Probe.font'
check "the command line wrote a font text" test -s "$drive_c/users/Public/Probe.font"
open_with() {
    local file="$1"
    "$wine" "C:\\Program Files\\Zeichenwerk\\zeichenwerk.exe" "$file" >>"$work/window.log" 2>&1 &
    window_pids+=($!)
}
open_with 'C:\users\Public\Probe.font'
check "opened with a font text: the window shows" wait_for_window "$main_title" 60
sleep 2
import -window root "$work/opened.png" 2>/dev/null
# A font text the window opens takes it to "Vorschau" without a message; a file that is
# none brings the error message: both show the file was read.
check "a font text opens without a message" test -z "$(windows_titled "Zeichenwerk\"")"
# The window itself, for the README's picture (docs/windows.png).
convert "$work/opened.png" -bordercolor black -border 1 -fuzz 2% -trim +repage \
    "$work/opened-window.png" 2>/dev/null || true
# Opened, the font text shows on "Vorschau": the window looks other than at its start.
apart="$(compare -metric AE "$work/window.png" "$work/opened.png" null: 2>&1 || true)"
apart="${apart%% *}"
shows_the_font() { [[ $apart =~ ^[0-9]+$ ]] && [ "$apart" -gt 10000 ]; }
check "the opened font text shows ($apart pixels other than at the start)" shows_the_font
close_windows
printf 'keine Fontdatei\r\n' >"$drive_c/users/Public/Kein Font.font"
open_with 'C:\users\Public\Kein Font.font'
check "opened with a file that is no font text: the window shows" wait_for_window "$main_title" 60
check "a file that is no font text brings a message" wait_for_window "Zeichenwerk\"" 30
import -window root "$work/refused.png" 2>/dev/null
close_windows
rm -f "$drive_c/users/Public/Probe.font" "$drive_c/users/Public/Kein Font.font"

step "uninstalling silently"
"$wine" "$install/uninstall.exe" /S
# The uninstaller runs a copy of itself from the temporary folder and returns at once.
for _ in $(seq 60); do
    [ -d "$install" ] || break
    sleep 0.5
done
"$wineserver" -w
check "the installation folder is gone" test ! -e "$install"
prefix_files >"$work/files-after"
check "the prefix holds the files it held before: $(diff "$work/files-before" "$work/files-after" |
    grep '^[<>]' | head -5 | tr '\n' ' ')" cmp -s "$work/files-before" "$work/files-after"
check "Apps entry removed" test -z "$(reg_value "$uninstall_key" DisplayName)"
check "Öffnen mit removed" test -z "$(reg_default 'HKLM\Software\Classes\Zeichenwerk.Fonttext\shell\open\command')"
lists_no_zeichenwerk() { ! lists_zeichenwerk; }
check ".font no longer lists Zeichenwerk" lists_no_zeichenwerk
user_path="$(reg_value 'HKCU\Environment' Path)"
check "search path as before: $user_path" test "$user_path" = "$user_path_before"

step "the zip"
zip_files="$(unzip -Z1 "$zip" | grep -v '/$' | sort)"
stage_files="$(cd "$out" && find "$(basename "$stage")" -type f | sort)"
check "the zip holds the files the setup installs" test "$zip_files" = "$stage_files"
mkdir -p "$drive_c/Portabel"
unzip -q "$zip" -d "$drive_c/Portabel"
check "the zip's zeichenwerk-cli runs" is_version "$("$wine" \
    "$drive_c/Portabel/Zeichenwerk/bin/zeichenwerk-cli.exe" --version | tr -d '\r')"
"$wine" 'C:\Portabel\Zeichenwerk\zeichenwerk.exe' >>"$work/window.log" 2>&1 &
window_pids+=($!)
check "the zip's window shows" wait_for_window "$main_title" 60
close_windows
step ""

echo "Screenshots: $work/window.png $work/opened.png ($work/opened-window.png) $work/refused.png"
echo "setup test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
