#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Every file of ours says whose it is and under which licence, the REUSE way:
# SPDX lines in the file itself, or .reuse/dep5 for pictures and data, with
# each licence's text in LICENSES/. Files git ignores are not ours.
set -euo pipefail
command -v reuse >/dev/null || {
    echo "FAIL: reuse is not installed; scripts/install-deps test installs it" >&2
    exit 1
}
reuse --root "$1" lint
