# Debian source packages of the libraries the desktop has, for builds of them for
# another system; sourced by scripts/web.sh and scripts/windows.sh, which set $work
# (where sources are unpacked).

# The private apt configuration that adds deb-src to the machine's sources, in its own
# lists folder, without touching the machine's apt configuration; updated once a run.
apt_options=()
prepare_apt() {
    if [ ${#apt_options[@]} -gt 0 ]; then
        return
    fi
    local apt="$work/apt"
    rm -rf "$apt"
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
    $found || { echo "no apt sources found" >&2; exit 1; }
    touch "$apt/sources.list"
    apt_options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$list"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    apt-get update -q "${apt_options[@]}" >/dev/null
}

# The version of the source package the installed binary package was built from.
installed_source_version() {
    dpkg-query -W -f='${source:Version}' "$1"
}

# The version unpacked for SOURCE (after fetch_source).
source_version() {
    cat "$work/$1.version"
}

# The version to fetch: the installed one where the source index still has it, else the
# newest of the same upstream version (a security update may have replaced the
# installed Debian revision in the index: 1.6.39-2+deb12u4 installed, only u5 offered).
#   fetchable_version SOURCE INSTALLED
fetchable_version() {
    local source="$1" installed="$2"
    local offered
    offered="$(apt-cache showsrc "${apt_options[@]}" "$source" 2>/dev/null |
        sed -n 's/^Version: //p' | sort -u)"
    if grep -qxF "$installed" <<<"$offered"; then
        echo "$installed"
        return
    fi
    local upstream="${installed%-*}"
    local best=""
    while read -r version; do
        [ -n "$version" ] || continue
        [ "${version%-*}" = "$upstream" ] || continue
        if [ -z "$best" ] || dpkg --compare-versions "$version" gt "$best"; then
            best="$version"
        fi
    done <<<"$offered"
    if [ -z "$best" ]; then
        echo "The source index offers no $source of upstream version $upstream (installed: $installed)." >&2
        exit 1
    fi
    echo "Note: $source $installed is no longer in the source index; taking $best." >&2
    echo "$best"
}

# A library as the desktop has it: the source package of the installed binary package,
# in its version (or the newest of its upstream version), with Debian's patches applied,
# unpacked into $work/SOURCE.
#   fetch_source SOURCE BINARY
fetch_source() {
    local source="$1" binary="$2"
    local installed
    installed="$(installed_source_version "$binary")"
    # A version fetched before for this installed one is kept.
    local stamp="$work/$source-$installed.unpacked"
    if [ -f "$stamp" ] && [ -d "$work/$source" ]; then
        return
    fi
    prepare_apt
    local version
    version="$(fetchable_version "$source" "$installed")"
    local downloads="$work/apt/source"
    rm -rf "$work/$source" "$downloads"
    mkdir -p "$downloads"
    (cd "$downloads" && apt-get source --download-only -q "${apt_options[@]}" "$source=$version" >/dev/null)
    local dsc
    dsc="$(ls "$downloads/${source}_"*.dsc | head -n1)"
    dpkg-source -x "$dsc" "$work/$source" >/dev/null
    rm -f "$work/$source"-*.unpacked
    echo "$version" > "$work/$source.version"
    touch "$stamp"
}

# Debian's options of FreeType (its ftoption.h; the libraries the desktop's build links
# besides are chosen by each build) with the render pool holding as many long cells as
# on the 64-bit desktop: FreeType gives the pool in bytes and divides it into longs,
# which have 32 bits on Windows as in WebAssembly; a glyph whose outline does not fit is
# drawn in bands, whose seams leave other pixels (large and damaged glyphs).
#   freetype_options FREETYPE_SOURCE
freetype_options() {
    local debian="$1/include/freetype/config/ftoption.h"
    local pool
    pool="$(sed -n 's/^#define FT_RENDER_POOL_SIZE *\([0-9]*\)L$/\1/p' "$debian")"
    if [ -z "$pool" ]; then
        echo "FT_RENDER_POOL_SIZE is missing from $debian" >&2
        exit 1
    fi
    local desktop_long
    desktop_long="$(getconf LONG_BIT)"
    cat <<EOF
/* Written by scripts/debian_source.sh: Debian's options of FreeType, with the render pool
   holding as many long cells as on the desktop ($desktop_long-bit long; here 32-bit). */
#include <freetype/config/ftoption.h>
#undef FT_RENDER_POOL_SIZE
#define FT_RENDER_POOL_SIZE $((pool * 32 / desktop_long))L
EOF
}
