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
# A tick was drawn after the start of the last look that missed it and by
# the end of the one that saw it. A bound fails only where no times within
# those brackets meet it, so a look the load holds up cannot fail the test.
changed() {
    looked_from=$(now_ms)
    seen=$(count_pixels)
    [[ $seen != "$last" ]] || { missed_from=$looked_from; false; }
}
# Waits up to $1 seconds for the next tick; sets `tick_from` and `tick_by`,
# the bracket it was drawn in.
next_tick() {
    poll "$1" changed || fail "no tick within $1 s"
    tick_by=$(now_ms)
    tick_from=$missed_from
    missed_from=$looked_from
    last=$seen
}
# Sets `least` and `most`, the shortest and the longest time there can have
# been from the tick before (drawn within $1 to $2) to the last one, and `span`.
span() {
    least=$((tick_from - $2)) most=$((tick_by - $1))
    span="$least-$most"
}

x_open "$program"
x_press_start 10
poll 5 count_drawn || fail "the count of squirrels left did not show"
missed_from=$(now_ms)
last=$(count_pixels)
for stop in "${cases[@]}"; do
    next_tick 3
    kill -STOP "$game"
    sleep "$stop"
    # Nothing is drawn while it is stopped.
    resumed=$(now_ms) missed_from=$resumed
    kill -CONT "$game"
    next_tick 3
    late=$((tick_from - resumed))-$((tick_by - resumed))
    ((tick_from - resumed < 500)) || fail "stopped for $stop s: the late tick came $late ms after resuming"
    resumed_from=$tick_from resumed_by=$tick_by
    next_tick 3
    span "$resumed_from" "$resumed_by"
    shown=$span
    ((most >= 850)) || fail "stopped for $stop s: the pop-up shown on resuming stayed $shown ms"
    next_from=$tick_from next_by=$tick_by
    next_tick 3
    span "$next_from" "$next_by"
    ((most >= 850 && least <= 1300)) || fail "stopped for $stop s: the next tick came $span ms after"
    echo "stopped for $stop s: the late tick $late ms after resuming, its pop-up up $shown ms, then $span ms"
done
