# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for pelnoria; the options are those of pelnoria --help.
_pelnoria() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    if [[ $prev == --profile ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return
    fi
    mapfile -t COMPREPLY < <(compgen -W '/tray /dev --profile --check --rules-dry-run --json --version --help' -- "$cur")
}
complete -F _pelnoria pelnoria
