#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Over a display far away, 150 ms each way as across the world over ssh, the
# start takes many seconds of round trips but moves: the game must show its
# window, not take the display for one that never answers. So too where a
# few answers each come after a long silence: each shorter than the quiet
# seconds in a row that make a stall, longer than them together.
# Usage: slow_display_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

command -v python3 >/dev/null || { echo "FAIL: python3 is not installed" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# Seconds each chunk is held | how many of the server's first answers are
# held (empty: every chunk, each way) | the display
cases=(
    "0.15||a display 150 ms away"
    "2.5|3|a display whose first three answers each come 2.5 s late"
)
for row in "${cases[@]}"; do
    IFS='|' read -r delay answers what <<<"$row"
    x_server
    x_wm
    exec {link}< <(exec python3 "$(dirname "${BASH_SOURCE[0]}")/delay_link.py" "$delay" \
        "/tmp/.X11-unix/X${DISPLAY#:}" ${answers:+"$answers"})
    # The kit stops it with the rest, however the test ends.
    started+=("$!")
    read -r -t 10 -u "$link" number || fail "the delaying link did not start"
    x_start env "DISPLAY=127.0.0.1:$number" "$program"
    x_window 120
    kill -TERM "$game"
    x_finish 10 "SIGTERM"
    ((status == 143)) || fail "$what: exit status $status after SIGTERM, not 143"
    echo "PASS: its window showed over $what"
    exec {link}<&-
    x_end
done
