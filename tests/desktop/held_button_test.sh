#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# A left press on the shown squirrel is a hit while the right button is held
# down, wherever that went down: Qt sends every press to the control where
# the first of the held buttons went down. Real presses (XTest), each row with
# the right button first on another place; a tick may move the squirrel away
# during a try, so each row has a few.
# Usage: held_button_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

squirrel_gone() { [[ -z $("$probe" squirrel "$window") ]]; }
squirrel_shows() {
    hole=$("$probe" squirrel "$window")
    [[ -n $hole ]]
}

# where the right button goes down: a control the probe knows, and an offset
# from its top left corner (37 pixels right of hole 1 is past the squirrel's
# square there, and short of hole 2)
cases=(
    "the white between two holes|hole 1|37 16"
    "a hole the squirrel is not on|hole other|16 16"
    "the label of squirrels left|label 1|4 4"
)

x_open "$program"
x_press_start 10
for row in "${cases[@]}"; do
    IFS='|' read -r name place offset <<<"$row"
    read -r dx dy <<<"$offset"
    hit=false
    for try in 1 2 3 4 5; do
        poll 5 squirrel_shows || fail "no squirrel showed ($name)"
        first_place=$place
        [[ $place == "hole other" ]] && first_place="hole $((hole % 9 + 1))"
        # shellcheck disable=SC2086 # a control's name and number
        read -r -a first < <("$probe" place $first_place)
        read -r -a at < <("$probe" place hole "$hole")
        xdotool mousemove --window "$window" $((first[0] + dx)) $((first[1] + dy)) mousedown 3 \
            mousemove --window "$window" $((at[0] + at[2] / 2)) $((at[1] + at[3] / 2)) click 1 mouseup 3
        if poll 1 squirrel_gone; then
            hit=true
            break
        fi
        echo "$name: try $try missed (the squirrel still shows)"
    done
    $hit || fail "with the right button held from $name, left presses on the squirrel did not hit it"
    echo "$name: the press hit"
done
