#!/usr/bin/env bash
# Ends the real program in hostile ways in the middle of a round, each in an
# X server of its own: it must stop promptly with the expected status and one
# clear line on stderr, never with a crash or a core file.
# Usage: hostile_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# What happens mid-round | exit status | all of stderr, as an extended regular expression
cases=(
    "X server killed|1|The X11 connection broke .*"
    "SIGTERM|143|Pippanook: stopped by SIGTERM\."
    "SIGINT|130|Pippanook: stopped by SIGINT\."
)

# FILE holds exactly one line, ended, and it matches REGEX.
one_line() { (($(wc -l <"$1") == 1)) && grep -Eqx "$2" "$1"; }

# A crash would leave its core file where the program runs.
mkdir "$tmp/cwd"
cd "$tmp/cwd"

for row in "${cases[@]}"; do
    IFS='|' read -r what expected line <<<"$row"
    x_server
    x_wm
    x_start "$program"
    x_window 30
    x_press_start 10
    x_hit_squirrel 1 20
    case $what in
        "X server killed") x_kill_server ;;
        SIG*) kill -s "${what#SIG}" "$game" ;;
    esac
    x_finish 10 "$what"
    [[ $status == "$expected" ]] || fail "$what: exit status $status, not $expected"
    [[ ! -s $tmp/game.log ]] || fail "$what: the program wrote to stdout"
    one_line "$tmp/game-stderr.log" "$line" ||
        fail "$what: stderr is not one line like \"$line\": $(cat "$tmp/game-stderr.log")"
    cores=$(find . -name 'core*')
    [[ -z $cores ]] || fail "$what: left core files: $cores"
    echo "PASS ($what): status $status, $(cat "$tmp/game-stderr.log")"
    x_end
done
