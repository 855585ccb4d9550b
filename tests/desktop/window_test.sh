#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Runs the game in an X server of its own under openbox and checks, with
# plain X tools, what the window manager and the player get: title, size,
# frame hints, taskbar state, a real press on the start button and a close
# by the window manager in the middle of a round.
# Usage: window_test.sh PROGRAM X11_PROBE [VARIABLE=VALUE...]
# The variables describe the desktop session the game starts in: on a Wayland
# desktop with an X11 compatibility server everything above must hold too,
# though newer Qt releases follow a Wayland session's name to their Wayland
# backend unless told otherwise.
set -euo pipefail

program=$1
probe=$2
session=("${@:3}")

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=frame_hints.sh
source "$(dirname "${BASH_SOURCE[0]}")/frame_hints.sh"

x_open env "${session[@]}" "$program"

check_frame_hints "$window"

# Openbox reads the window's states only when it takes the window on, and
# rewrites them from what it knows at every change: so make one, and the
# taskbar state shows only if the program set it before mapping.
has_state() { xprop -id "$window" _NET_WM_STATE | grep -qw "$1"; }
"$probe" state "$window" add _NET_WM_STATE_ABOVE
poll 5 has_state _NET_WM_STATE_ABOVE || fail "openbox did not take a state change"
state=$(xprop -id "$window" _NET_WM_STATE)
grep -qw _NET_WM_STATE_SKIP_TASKBAR <<<"$state" || fail "not kept off the taskbar: $state"

x_press_start 10

# The round has begun; the window manager's close must end the program cleanly.
running "$game" || fail "the program ended after the press"
"$probe" close "$window"
x_finish 5 "the window manager closed it"
[[ $status == 0 ]] || fail "the program exited with status $status after the window manager closed it"
echo "PASS"
