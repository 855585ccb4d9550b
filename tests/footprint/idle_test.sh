#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# A game that waits for a press sleeps: no thread of it wakes, before the
# first round or after one, once its timer has stopped. Counted by the
# kernel's context switches of every thread over a few seconds, in an X
# server of its own where nothing else moves.
# Usage: idle_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# Each time a thread of the game went to sleep or was put aside.
switches() { cat /proc/"$game"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }

# Waits, up to $1 s, for a whole second in which the game did not wake: it
# goes on painting its first frame (loading fonts, writing to the X server)
# after the start button shows, for longer where a desktop's many fonts are
# installed or the machine is busy.
settled() {
    local before after deadline=$((SECONDS + $1))
    while ((SECONDS < deadline)); do
        before=$(switches)
        sleep 1
        after=$(switches)
        ((after != before)) || return 0
    done
    return 1
}

# Fails unless the game, once settled, stays asleep for 5 s: a timer left
# armed at the slowest beat, 1000 ms, would wake it 5 times.
asleep() {
    local before after
    settled 30 || fail "$1: the game never slept through a whole second in 30 s"
    before=$(switches)
    sleep 5
    after=$(switches)
    ((after == before)) || fail "$1: the game woke $((after - before)) times in 5 s"
    echo "PASS ($1): no wake-up in 5 s"
}

x_open "$program"
poll 10 x_button_drawn || fail "the start button was not drawn within 10 s"
asleep "waiting for the first press"

# A round at level 1 takes 51 ticks of 1000 ms; the start button shows again at its end.
x_press_start 10
poll 120 x_button_drawn || fail "the round did not end within 120 s"
asleep "waiting after a round"
