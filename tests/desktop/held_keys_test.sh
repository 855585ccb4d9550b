#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# A key held down, with the X server's own auto-repeat (its defaults: the
# first repeat after 660 ms, then 25 a second), presses the start button at
# most once, and only if it went down while the button showed. Held on the
# start screen, Space starts the round only once let go; held from the start
# of a round over its end, the key starts nothing, so the score stays up;
# the next real press starts the next round.
# Usage: held_keys_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# keysym | starts the round on: press or release
cases=(
    "space|release"
    "Return|press"
)

# A key XTest holds stays down until let go, or until the X server, each
# row's own, ends with the row.
for row in "${cases[@]}"; do
    IFS='|' read -r key starts <<<"$row"
    x_open "$program"
    poll 10 x_button_drawn || fail "the start button was not drawn within 10 s"

    xdotool keydown "$key"
    if [[ $starts == release ]]; then
        # Three seconds of repeats: about 60.
        ! poll 3 x_button_gone || fail "$key held on the start screen started a round while still held"
        xdotool keyup "$key" keydown "$key"
    fi
    poll 10 x_button_gone || fail "$key did not start a round"
    # Still held: a round of 50 ticks, a second each, then its score.
    poll 70 x_button_drawn || fail "the round begun with $key did not end within 70 s"
    ! poll 3 x_button_gone || fail "$key, held over the end of the round, started the next round"
    xdotool keyup "$key"
    ! poll 1 x_button_gone || fail "letting go of $key started the next round"
    xdotool key "$key"
    poll 10 x_button_gone || fail "a new press of $key did not start the next round"
    echo "$key: held, it pressed the start button once"
    x_end
done
