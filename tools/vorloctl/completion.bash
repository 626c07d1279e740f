# bash completion for vorloctl: its commands, each command's options and,
# where a command takes a file, the files of its kind. The commands and
# options are read from the help of the vorloctl being completed, so that
# they are always the ones it takes.

# The kind of file each command's arguments are, in order, by extension:
# the one thing the help does not say. "-" is no file; an argument not
# listed here completes any file.
declare -gA _vorloctl_file_kinds=(
    [read]=vorlo25 [send]=vorlo25 [flash]=bin [defaults]=vorlo25
    [chart]="vorlo25 html" [normalize]="vorlo25 vorlo25" [diff]="vorlo25 vorlo25"
    [describe]=-
)

_vorloctl()
{
    local cur prev words cword split
    _init_completion -s || return

    local program=${words[0]/#\~/$HOME}
    local command=${words[1]-}
    if ((cword == 1)) || [[ $command == help && cword -eq 2 ]]; then
        local commands
        commands=$("$program" --help 2>/dev/null | awk '/^Commands:/ { inside = 1; next } /^$/ { inside = 0 } inside { print $1 }')
        ((cword == 1)) && commands+=" help --help --version"
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        return
    fi

    local help
    help=$("$program" "$command" --help 2>/dev/null) || return
    # "  --memory N   The memory..." takes a value, "  --json   Prints..." none.
    local options valued
    options=$(sed -nE 's/^  (--[a-z0-9-]+).*/\1/p' <<<"$help")
    valued=$(sed -nE 's/^  (--[a-z0-9-]+) [^ ].*/\1/p' <<<"$help")

    # A value is the user's to type: --memory 5, --memory=5, --set 100,64,...
    if $split || { [[ $prev == --* ]] && grep -qxF -- "$prev" <<<"$valued"; }; then
        return
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    # Which of the command's arguments this word is: the words before it,
    # less the options and their values.
    local i argument=0
    for ((i = 2; i < cword; i++)); do
        if [[ ${words[i]} == --* ]]; then
            grep -qxF -- "${words[i]}" <<<"$valued" && ((i++))
        else
            ((argument++))
        fi
    done

    # The arguments the synopsis names, "Usage: vorloctl chart SETTINGS OUT";
    # the last may repeat, "HEX-BYTES...". Past them come only options.
    local -a arguments kinds
    arguments=($(sed -nE '1s/^Usage: vorloctl [a-z]+//p' <<<"$help" | grep -oE '^( +[A-Z][^ ]*)*'))
    kinds=(${_vorloctl_file_kinds[$command]-})
    local count=${#arguments[@]}
    if ((count > 0)) && [[ ${arguments[count - 1]} == *... ]] && ((argument >= count)); then
        argument=$((count - 1))
    fi
    if ((argument >= count)); then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ ${kinds[argument]-} != - ]]; then
        _filedir "${kinds[argument]-}"
    fi
} && complete -F _vorloctl vorloctl
