#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Ends the real program in hostile ways, each in an X server of its own: in
# the middle of a round, with the display frozen mid-round (an X server that
# stopped answering, as over a dropped ssh link), and during a start that
# the display never answers; the outside endings over TCP too. It must stop
# in time with the expected status and one clear line on stderr, never with
# a crash or a core file. Another program making the window go away ends it
# as the close box does: status 0, and nothing on stderr but what happened.
# Usage: hostile_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# SIGTERM and SIGINT end the program "at once": within a second by design,
# as a frozen display is given one second before the program gives up on
# it; the second second is for a loaded machine's scheduling and this
# test's polling.
at_once=2

# When | what happens | exit status | within seconds | all of stderr, as an extended regular expression (empty: nothing)
cases=(
    "round|X server killed|1|10|The X11 connection broke .*"
    "round|window destroyed by another client|0|$at_once|"
    "round|connection cut by xkill|0|$at_once|Pippanook: another program closed the window \(as xkill does\)\."
    "round over TCP|connection cut by xkill|0|$at_once|Pippanook: another program closed the window \(as xkill does\)\."
    "round over TCP|X server killed|1|10|The X11 connection broke .*"
    "round|SIGTERM|143|$at_once|Pippanook: stopped by SIGTERM\."
    "round|SIGINT|130|$at_once|Pippanook: stopped by SIGINT\."
    "frozen round|SIGTERM|143|$at_once|Pippanook: stopped by SIGTERM\."
    "frozen round|SIGINT|130|$at_once|Pippanook: stopped by SIGINT\."
    "frozen start|SIGTERM|143|$at_once|Pippanook: stopped by SIGTERM\."
)

# FILE holds exactly one line, ended, and it matches REGEX; or is empty if REGEX is.
one_line() { [[ -z $2 && ! -s $1 ]] || { (($(wc -l <"$1") == 1)) && grep -Eqx "$2" "$1"; }; }

# A crash would leave its core file where the program runs.
mkdir "$tmp/cwd"
cd "$tmp/cwd"

for row in "${cases[@]}"; do
    IFS='|' read -r when what expected seconds line <<<"$row"
    if [[ $when == *TCP ]]; then
        # As over ssh -X or to a remote X server: the kernel cannot name the server.
        x_server -listen tcp
        clean+=("DISPLAY=localhost$DISPLAY")
    else
        x_server
    fi
    if [[ $when == "frozen start" ]]; then
        kill -STOP "$server"
        x_start "$program"
        sleep 1
    else
        x_open "$program"
        x_press_start 10
        x_hit_squirrel 1 20
        if [[ $when == "frozen round" ]]; then
            kill -STOP "$server"
            # A tick or two drawn into the frozen display.
            sleep 1.5
        fi
    fi
    began=$(date +%s%N)
    case $what in
        "X server killed") x_kill_server ;;
        SIG*) kill -s "${what#SIG}" "$game" ;;
        "window destroyed"*) xdotool windowclose "$window" ;;
        *xkill) xkill -id "$window" >/dev/null ;;
    esac
    x_finish 10 "$what"
    elapsed=$((($(date +%s%N) - began) / 1000000))
    [[ $when == frozen* ]] && kill -CONT "$server"
    ((elapsed <= seconds * 1000)) || fail "$when, $what: took $elapsed ms to end, more than $seconds s"
    [[ $status == "$expected" ]] || fail "$when, $what: exit status $status, not $expected"
    [[ ! -s $tmp/game.log ]] || fail "$when, $what: the program wrote to stdout"
    one_line "$tmp/game-stderr.log" "$line" ||
        fail "$when, $what: stderr is not one line like \"$line\": $(cat "$tmp/game-stderr.log")"
    cores=$(find . -name 'core*')
    [[ -z $cores ]] || fail "$when, $what: left core files: $cores"
    echo "PASS ($when, $what): status $status after $elapsed ms, $(cat "$tmp/game-stderr.log")"
    x_end
done
