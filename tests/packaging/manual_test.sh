#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The manual page reads clean: man, groff and mandoc find nothing to warn
# about, and at every terminal width the start button's caption stays whole,
# never hyphenated ("Squir-rel-killing") nor split at its own hyphen.
# Usage: manual_test.sh PAGE
set -euo pipefail
page=$1
caption='Let the Squirrel-killing BEGIN!'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v man >/dev/null || fail "man is not installed; scripts/install-deps test installs it"

for tool in mandoc groff; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

# man's formatter and mandoc's stricter lint (a date it cannot read, a
# style slip) find nothing to say.
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man could not format $page"
[[ -z $warnings ]] || fail "man warns: $warnings"
warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff could not format $page: $warnings"
[[ -z $warnings ]] || fail "groff -ww warns: $warnings"
warnings=$(mandoc -T lint -W all "$page" 2>&1) || fail "mandoc -T lint -W all: $warnings"
[[ -z $warnings ]] || fail "mandoc -T lint -W all: $warnings"

# From a narrow terminal to a wide one; the page as the reader sees it, with
# runs of blanks and line ends made one space.
for ((width = 30; width <= 130; width++)); do
    text=$(MANWIDTH=$width man -l "$page" 2>/dev/null | col -bx | tr -s ' \n' '  ')
    [[ $text == *"$caption"* ]] ||
        fail "at $width columns the caption reads \"$(grep -o 'Let the [^!]*!' <<<"$text")\""
done
echo "manual: no warnings from man, groff or mandoc; the caption whole at 30 to 130 columns"
