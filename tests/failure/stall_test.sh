#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The program stopped mid-round for longer than an interval (SIGSTOP, then
# SIGCONT, as a debugger or a machine swapping holds it up): the ticks missed
# meanwhile come as one on resuming, the pop-up that tick shows stays up a
# whole interval like every other, and the beat goes on from there. Timed
# from the X server's pixels of the count of squirrels left, which every
# tick changes; the round ticks every 1000 ms at level 1.
# Usage: stall_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# How long the program stays stopped, right after a tick, in seconds.
cases=(1.3 2.7)

read -r -a count_at < <("$probe" place label 2)
count_pixels() { x_pixels "${count_at[@]}" | md5sum; }
count_drawn() { (($(x_white "${count_at[@]}") < count_at[2] * count_at[3])); }
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
changed() {
    seen=$(count_pixels)
    [[ $seen != "$last" ]]
}
# Waits up to $1 seconds for the next tick; sets `tick_at` to when it was seen.
next_tick() {
    poll "$1" changed || fail "no tick within $1 s"
    tick_at=$(now_ms)
    last=$seen
}

x_open "$program"
x_press_start 10
poll 5 count_drawn || fail "the count of squirrels left did not show"
last=$(count_pixels)
for stop in "${cases[@]}"; do
    next_tick 3
    kill -STOP "$game"
    sleep "$stop"
    kill -CONT "$game"
    resumed=$(now_ms)
    next_tick 3
    late=$((tick_at - resumed))
    ((late < 500)) || fail "stopped for $stop s: the late tick came $late ms after resuming"
    shown_from=$tick_at
    next_tick 3
    shown=$((tick_at - shown_from))
    ((shown >= 850)) || fail "stopped for $stop s: the pop-up shown on resuming stayed $shown ms"
    beat_from=$tick_at
    next_tick 3
    beat=$((tick_at - beat_from))
    ((beat >= 850 && beat <= 1300)) || fail "stopped for $stop s: the next tick came $beat ms after"
    echo "stopped for $stop s: the late tick $late ms after resuming, its pop-up up $shown ms, then $beat ms"
done
