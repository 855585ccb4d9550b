#!/usr/bin/env bash
# Another program makes the window go away in the middle of a round: the game
# must end at once with status 0, as after its close box, and say nothing but
# what happened. The X server stays up, so it is not to be blamed.
# Usage: outside_close_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# How the window goes | the command | all of stderr (empty: nothing)
cases=(
    "destroyed by another client|xdotool windowclose|"
    "its connection cut by xkill|xkill -id|Pippanook: another program closed the window (as xkill does)."
)

for row in "${cases[@]}"; do
    IFS='|' read -r what command line <<<"$row"
    x_server
    x_wm
    x_start "$program"
    x_window 30
    x_press_start 10
    x_hit_squirrel 1 20
    # shellcheck disable=SC2086 # the command is split into its words
    $command "$window" >/dev/null
    x_finish 5 "its window was $what"
    ((status == 0)) || fail "window $what: exit status $status, not 0"
    [[ $(cat "$tmp/game-stderr.log") == "$line" ]] ||
        fail "window $what: stderr is not \"$line\": $(cat "$tmp/game-stderr.log")"
    echo "PASS (window $what): status 0${line:+, $line}"
    x_end
done
