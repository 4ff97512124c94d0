# bash completion for zeichenwerk-cli

_zeichenwerk_cli() {
    local cur prev
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD-1]}"
    local options="--font --font-file --font-text --face --size --pixels --hinting --cell --bold --italic --underline --strikeout --last
        --blank --map --chars-from --pack --max-bytes --name --hex --decimal --spacing --comment --strict --codepage --top --bottom --left --right --trim --info -o --output
        --preview --preview-text --preview-scale -h --help --version"
    case "$prev" in
        --font)
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(fc-list : family 2>/dev/null | cut -d, -f1 | sort -u)" \
                -- "$cur"))
            return
            ;;
        --font-file)
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --chars-from)
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --font-text)
            COMPREPLY=($(compgen -f -X '!*.font' -- "$cur") $(compgen -d -- "$cur"))
            return
            ;;
        -o | --output | --preview)
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --hinting)
            COMPREPLY=($(compgen -W "font auto none" -- "$cur"))
            return
            ;;
        --cell)
            COMPREPLY=($(compgen -W "font ink" -- "$cur"))
            return
            ;;
        --codepage)
            COMPREPLY=($(compgen -W "1250 1251 1252 1253 1254 1257 437 850 852 866 iso-8859-1
                iso-8859-2 iso-8859-5 iso-8859-15" -- "$cur"))
            return
            ;;
        --face | --size | --pixels | --last | --blank | --map | --max-bytes | --name | --spacing | --preview-text | --preview-scale | --top | --bottom | --left | --right)
            return
            ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
}
complete -o filenames -F _zeichenwerk_cli zeichenwerk-cli
