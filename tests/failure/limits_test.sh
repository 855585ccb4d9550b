#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Starts the real program under tight resource limits, each time in an X
# server of its own. Too few open files or too little address space must
# end it at once with one line naming the limit and status 1, where Qt
# would dump core or hang; at the limits it asks for, it must play
# and close as ever.
# Usage: limits_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

command -v prlimit >/dev/null || { echo "FAIL: prlimit is not installed" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# A crash would leave its core file where the program runs.
mkdir "$tmp/cwd"
cd "$tmp/cwd"

# prlimit's option | the limit, in ulimit's units, as SOFT or SOFT:HARD |
# "refused" or "plays" (--as takes bytes, ulimit -v KiB). Below the limits
# asked for, Qt aborted (8 files), hung (10 files, 100 to 160 MB) or said no
# display was found (80 MB). The soft limit is the one that binds.
cases=(
    "nofile|8|refused"
    "nofile|10|refused"
    "nofile|63|refused"
    "nofile|8:4096|refused"
    "as|81920|refused"
    "as|100000|refused"
    "as|160000|refused"
    "as|262143|refused"
    "as|160000:unlimited|refused"
    "nofile|64|plays"
    "as|262144|plays"
)
declare -A option=([nofile]="-n" [as]="-v") unit=([nofile]=1 [as]=1024)
declare -A what=([nofile]="open files" [as]="memory in KiB")

for row in "${cases[@]}"; do
    IFS='|' read -r resource limits outcome <<<"$row"
    limit=${limits%%:*} hard=${limits#*:}
    [[ $hard == unlimited ]] || hard=$((hard * unit[$resource]))
    x_server
    x_wm
    x_start prlimit "--$resource=$((limit * unit[$resource])):$hard" "$program"
    if [[ $outcome == refused ]]; then
        x_finish 5 "its start"
        ((status == 1)) || fail "ulimit ${option[$resource]} $limits: exit status $status, not 1"
        line="Pippanook: the limit on ${what[$resource]} \\(ulimit ${option[$resource]}\\) is $limit; the game needs [0-9]+\."
        if (($(wc -l <"$tmp/game-stderr.log") != 1)) || ! grep -Eqx "$line" "$tmp/game-stderr.log"; then
            fail "ulimit ${option[$resource]} $limits: stderr is not one line like \"$line\": $(cat "$tmp/game-stderr.log")"
        fi
    else
        x_play_and_close 1
        ((status == 0)) || fail "ulimit ${option[$resource]} $limits: exit status $status after the close"
        [[ ! -s $tmp/game-stderr.log ]] || fail "ulimit ${option[$resource]} $limits: $(cat "$tmp/game-stderr.log")"
    fi
    cores=$(find . -name 'core*')
    [[ -z $cores ]] || fail "ulimit ${option[$resource]} $limits: left core files: $cores"
    echo "PASS (ulimit ${option[$resource]} $limits): $outcome, status $status $(cat "$tmp/game-stderr.log")"
    x_end
done
