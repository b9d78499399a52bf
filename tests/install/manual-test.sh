#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# manual-test.sh PROGRAM MANUAL-PAGE README COMPLETION...
# The manual page, the README and the shell completions name every option that pelnoria --help
# lists, and the manual page's OPTIONS section names no option that --help does not know.
set -euo pipefail
program=$1 manual=$2 readme=$3
shift 3
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -s "$manual" ]] || fail "no manual page at $manual"
help=$("$program" --help)
# The option lines of --help: "  --profile DIR    ...", "  /tray   ..." or "  -h, --help  ..."
# (an option with a short and a long name counts by its long one).
mapfile -t options < <(sed -n -E 's/^  (-[a-z], )?(--[a-z-]*|\/[a-z]*|-[a-z])\b.*/\2/p' <<<"$help")
(( ${#options[@]} >= 8 )) || fail "only ${#options[@]} options read from --help: ${options[*]}"

# The page as a reader sees it, and its OPTIONS section alone.
text=$(MANWIDTH=200 man -l -Tutf8 "$manual" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g')
section=$(awk '/^OPTIONS/{on=1; next} /^[A-Z]/{on=0} on' <<<"$text")
[[ -n "$section" ]] || fail "the manual page has no OPTIONS section"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "D-BUS INTERFACE"; do
    grep -qx "$heading" <<<"$text" || fail "the manual page has no section $heading"
done
readme_lines=$(awk '/^## Command line/{on=1; next} /^## /{on=0} on' "$readme")
for o in "${options[@]}"; do
    grep -qE "^ {4,}(.*, )?${o}\b" <<<"$section" || fail "the manual page's OPTIONS do not describe $o"
    grep -qF -- "$o" <<<"$readme_lines" || fail "the README's Command line section does not name $o"
    for completion in "$@"; do
        grep -qF -- "$o" "$completion" || fail "$(basename "$completion") does not complete $o"
    done
done
# Every option the page describes is one the program knows.
mapfile -t described < <(grep -oE "^ {4,}(--[a-z-]+|/[a-z]+|-[a-z])\b" <<<"$section" | tr -d ' ')
for o in "${described[@]}"; do
    printf '%s\n' "${options[@]}" | grep -qxF -- "$o" || fail "the manual page describes $o, which --help does not list"
done
# The D-Bus interface as the program offers it.
for name in Check ShowInbox ShowNotifier Quit WaitingCount Busy NewMail com.quorvane.Pelnoria; do
    grep -qF "$name" <<<"$text" || fail "the manual page does not name $name"
done
echo "the manual page names ${#options[@]} options: ${options[*]}"
