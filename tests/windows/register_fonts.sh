#!/usr/bin/env bash
# Installs fonts into the Wine prefix as a Windows installer would: the files into
# windows\Fonts and each under its full name into the registry's font list
# (HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts), which DirectWrite and the
# font search read. Files already installed are left as they are.
#   tests/windows/register_fonts.sh WINE FONT_FOLDER_OR_FILE...   (WINEPREFIX set)
set -euo pipefail
wine="$1"
shift
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
reg="$(mktemp --suffix=.reg)"
trap 'rm -f "$reg"' EXIT
printf 'Windows Registry Editor Version 5.00\r\n\r\n' > "$reg"
printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n' >> "$reg"
changed=false
for given in "$@"; do
    if [ -d "$given" ]; then
        files=("$given"/*.ttf "$given"/*.otf "$given"/*.fon)
    else
        files=("$given")
    fi
    for file in "${files[@]}"; do
        [ -f "$file" ] || continue
        name="$(basename "$file")"
        if [ -f "$fonts/$name" ] && cmp -s "$file" "$fonts/$name"; then
            continue
        fi
        cp "$file" "$fonts/$name"
        full="$(fc-scan --format '%{fullname[0]}\n' "$file" 2>/dev/null | head -n1 || true)"
        [ -n "$full" ] || full="${name%.*}"
        case "$name" in
            *.fon) value="$full" ;;
            *) value="$full (TrueType)" ;;
        esac
        printf '"%s"="%s"\r\n' "$value" "$name" >> "$reg"
        changed=true
    done
done
if $changed; then
    "$wine" regedit /S "$(sed 's|^/|Z:/|' <<<"$reg")"
    "$(dirname "$wine")/wineserver" -w
fi
