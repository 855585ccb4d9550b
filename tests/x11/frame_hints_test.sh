#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Window managers that honour the window's hints (NORMAL type, Motif hints
# without minimize or maximize, a fixed size) must offer nothing but close.
# Usage: frame_hints_test.sh PROGRAM X11_PROBE
set -euo pipefail

report=$(bash "$(dirname "${BASH_SOURCE[0]}")/../../testkit/frame_report.sh" "$1" "$2" metacity xfwm4)
echo "$report"
for wm in metacity xfwm4; do
    grep -q "^| $wm | close | " <<<"$report" || { echo "FAIL: $wm allows more than close, or did not run" >&2; exit 1; }
done
echo "PASS"
