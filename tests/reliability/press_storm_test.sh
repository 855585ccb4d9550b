#!/usr/bin/env bash
# Runs press_storm_test on the xcb platform in an X server of its own, under
# openbox, at one device pixel per pixel.
# Usage: press_storm_test.sh PRESS_STORM_TEST X11_PROBE
set -euo pipefail

storm=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

x_server
x_wm
x_start env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$storm"
x_finish 240 "its start"
cat "$tmp/game.log" "$tmp/game-stderr.log"
((status == 0)) || fail "press_storm_test exited with status $status"
