#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Starts the real program with some of its standard descriptors closed, as
# some launchers and session scripts start programs, with and without a
# display. With one it must play and end with status 0 when closed; without
# one it must exit with status 1, and say why where stderr is open.
# Usage: descriptors_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

no_display='Pippanook: no display found; it needs a running X11 or Wayland desktop \(check DISPLAY or WAYLAND_DISPLAY\)\.'
# Closed | more environment | display | exit status | stderr where open, as an extended regular expression
cases=(
    "0||yes|0|"
    "1||yes|0|"
    "2||yes|0|"
    "1 2||yes|0|"
    "0 1 2||yes|0|"
    "2|LANG=UTF-8|yes|0|"
    "0||no|1|$no_display"
    "1||no|1|$no_display"
    "1 2||no|1|"
    "0 1 2||no|1|"
)

# Runs the command after $1 with those descriptors closed, in the background;
# what reaches the open ones goes to the kit's logs.
start_closed() {
    local closed=$1 fd
    shift
    (
        exec </dev/null >"$tmp/game.log" 2>"$tmp/game-stderr.log"
        for fd in $closed; do
            exec {fd}>&-
        done
        exec setsid "$@"
    ) &
    game=$!
}

x_server
x_wm
for row in "${cases[@]}"; do
    IFS='|' read -r closed more display expected line <<<"$row"
    name="closed $closed${more:+, $more}, display: $display"
    extra=()
    [[ -n $more ]] && extra+=("$more")
    [[ $display == no ]] && extra+=(env -u DISPLAY)
    start_closed "$closed" "${clean[@]}" "${extra[@]}" "$program"
    if [[ $display == yes ]]; then
        x_window 30
        "$probe" close "$window"
        x_finish 10 "the window manager closed it ($name)"
    else
        x_finish 10 "it found no display ($name)"
    fi
    [[ $status == "$expected" ]] || fail "$name: exit status $status, not $expected; stderr: $(cat "$tmp/game-stderr.log")"
    if [[ " $closed " != *" 2 "* ]]; then
        if [[ -z $line ]]; then
            [[ ! -s $tmp/game-stderr.log ]] || fail "$name: stderr is not empty: $(cat "$tmp/game-stderr.log")"
        else
            grep -Eqx "$line" "$tmp/game-stderr.log" || fail "$name: stderr is not \"$line\": $(cat "$tmp/game-stderr.log")"
        fi
    fi
    echo "PASS ($name): status $status"
done
