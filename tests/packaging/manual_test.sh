#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The manual page reads clean: man finds nothing to warn about, and at every
# terminal width the start button's caption stays whole, never hyphenated
# ("Squir-rel-killing") nor split at its own hyphen.
# Usage: manual_test.sh PAGE
set -euo pipefail
page=$1
caption='Let the Squirrel-killing BEGIN!'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v man >/dev/null || fail "man is not installed; scripts/install-deps test installs it"

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man could not format $page"
[[ -z $warnings ]] || fail "man warns: $warnings"

# From a narrow terminal to a wide one; the page as the reader sees it, with
# runs of blanks and line ends made one space.
for ((width = 30; width <= 130; width++)); do
    text=$(MANWIDTH=$width man -l "$page" 2>/dev/null | col -bx | tr -s ' \n' '  ')
    [[ $text == *"$caption"* ]] ||
        fail "at $width columns the caption reads \"$(grep -o 'Let the [^!]*!' <<<"$text")\""
done
echo "manual: no warnings; the caption whole at 30 to 130 columns"
