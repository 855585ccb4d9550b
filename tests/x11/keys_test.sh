#!/usr/bin/env bash
# Runs keys_test on the xcb platform in an X server of its own, under
# openbox, where xdotool types each key as a keyboard would.
# Usage: keys_test.sh KEYS_TEST X11_PROBE
set -euo pipefail

keys=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

x_server
x_wm
x_start env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$keys"
x_finish 120 "its start"
cat "$tmp/game.log" "$tmp/game-stderr.log"
((status == 0)) || fail "keys_test exited with status $status"
