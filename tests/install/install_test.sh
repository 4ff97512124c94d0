#!/usr/bin/env bash
# The installed tree and the Debian package, as a user or a packager meets them:
#   install_test.sh BUILD_DIR
# Installs into a temporary prefix, checks every file and runs the installed command
# line, validates the desktop entry, the AppStream data and the manual page, checks that
# the manual page and the completion name exactly the options --help lists, then builds
# the .deb with cpack and reads its control data and contents with dpkg-deb.
set -euo pipefail

build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.zeichenwerk.Zeichenwerk
for file in bin/zeichenwerk bin/zeichenwerk-cli \
    share/applications/$id.desktop \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/metainfo/$id.metainfo.xml \
    share/man/man1/zeichenwerk-cli.1.gz share/man/man1/zeichenwerk.1.gz \
    share/bash-completion/completions/zeichenwerk-cli; do
    [ -e "$prefix/$file" ] || fail "not installed: $file"
done

version=$("$prefix/bin/zeichenwerk-cli" --version) || fail "the installed zeichenwerk-cli does not run"
[[ $version == zeichenwerk-cli\ * ]] || fail "--version says \"$version\""

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
grep -q "^Exec=zeichenwerk$" "$prefix/share/applications/$id.desktop" || fail "Exec"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "Icon"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "AppStream metainfo"
grep -q "release version=\"$(echo "$version" | cut -d' ' -f2)\"" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not the version"

for page in zeichenwerk-cli zeichenwerk; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
        "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null) || fail "man $page"
    [ -z "$warnings" ] || fail "man $page warns: $warnings"
done

# The options --help lists, the manual page describes and the completion offers.
help_options=$("$prefix/bin/zeichenwerk-cli" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' |
    tr -d ' ,' | sort -u)
man_options=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/zeichenwerk-cli.1.gz" |
    sed -n '/^OPTIONEN/,/^EXIT-STATUS/p' | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' |
    tr -d ' ,' | sort -u)
completion_options=$(bash -c '
    source "$1"
    COMP_WORDS=(zeichenwerk-cli -); COMP_CWORD=1
    _zeichenwerk_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix/share/bash-completion/completions/zeichenwerk-cli" |
    sort -u)
[ "$man_options" == "$help_options" ] ||
    fail "manual page and --help differ: $(diff <(echo "$help_options") <(echo "$man_options") | tr '\n' ' ')"
[ "$completion_options" == "$help_options" ] ||
    fail "completion and --help differ: $(diff <(echo "$help_options") <(echo "$completion_options") | tr '\n' ' ')"

# The Debian package.
(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null) || fail "cpack"
deb=$(find "$scratch/package" -maxdepth 1 -name 'zeichenwerk_*.deb' | head -1)
if [ -z "$deb" ]; then
    fail "no .deb built"
else
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libfreetype6 libfontconfig1 libpng16-16 libqt6widgets6; do
        [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
    done
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
    for file in ./usr/bin/zeichenwerk ./usr/bin/zeichenwerk-cli \
        ./usr/share/applications/$id.desktop ./usr/share/man/man1/zeichenwerk-cli.1.gz; do
        grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
    done
    if grep -q -- "^\./usr/local" <<<"$contents"; then
        fail "the package installs below /usr/local"
    fi
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "install tree and package: all checks passed"
