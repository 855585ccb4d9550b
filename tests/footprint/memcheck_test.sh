#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Plays the real program under valgrind's memcheck in an X server of its own:
# start, a round begun, presses that hit the squirrel, and the window
# manager's close. Any invalid read or write fails, and so does any definite
# leak that memcheck.supp does not lay at Qt's door.
# Usage: memcheck_test.sh PROGRAM X11_PROBE SUPPRESSIONS
set -euo pipefail

program=$1
probe=$2
suppressions=$3

command -v valgrind >/dev/null || { echo "FAIL: valgrind is not installed" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# Suppressions are for Qt's own findings, never for a bad access.
! grep -E 'Memcheck:(Addr|Free|Overlap|Jump)' "$suppressions" ||
    fail "$suppressions hides invalid accesses"

x_server
x_wm
# The child that Qt forks to look for a session bus exits without
# ever running our code; its report would only repeat the parent's.
x_start valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --child-silent-after-fork=yes --num-callers=40 \
    --suppressions="$suppressions" --log-file="$tmp/memcheck.log" "$program"
# Everything runs many times slower under memcheck.
x_window 120
x_press_start 60
x_hit_squirrel 3 40
"$probe" close "$window"
x_finish 120 "the window manager closed it"
grep -E '(ERROR SUMMARY|definitely lost):' "$tmp/memcheck.log"
if ((status != 0)); then
    # Each finding with the top of its stack; the whole log follows the failure.
    grep -A 12 -E '^==[0-9]+== ([A-Z]|[0-9,]+ .*definitely lost in)' "$tmp/memcheck.log" |
        grep -vE '^==[0-9]+== (Memcheck|Copyright|Using|Command|Parent|HEAP|LEAK|ERROR|For |To see|Reachable)' >&2 || true
    fail "exit status $status (memcheck gives 99 for its findings)"
fi
echo "PASS"
