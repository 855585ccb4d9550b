#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Runs a Qt Test program on the xcb platform in an X server of its own (the
# kit's), under openbox, at one device pixel per pixel, and passes its result on.
# Usage: x_qtest.sh QT_TEST_PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

x_server
x_wm
x_start env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$program"
x_finish 240 "its start"
cat "$tmp/game.log" "$tmp/game-stderr.log"
((status == 0)) || fail "${program##*/} exited with status $status"
