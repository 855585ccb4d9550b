#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# What openbox, which gives no focus of its own to a window kept off the
# taskbar and minimizes any window whatever its hints, makes of the game's:
#   focus     the X input focus is in the window right after it maps, and a
#             real Space starts a round with no click
#   minimize  while minimized the window is listed where the desktop lists
#             windows (no skip-taskbar state), so that it can be brought back;
#             once shown again it is off the taskbar as before. Twice, as a
#             player may do it again.
# Usage: openbox_desktop_test.sh PROGRAM X11_PROBE focus|minimize
set -euo pipefail

program=$1
probe=$2
check=$3

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

x_open "$program"

states() { xprop -id "$window" _NET_WM_STATE WM_STATE; }
off_taskbar() {
    local now
    now=$(states)
    grep -qw _NET_WM_STATE_SKIP_TASKBAR <<<"$now" && ! grep -qw _NET_WM_STATE_HIDDEN <<<"$now" &&
        xwininfo -id "$window" | grep -q 'Map State: IsViewable'
}
listed() {
    local now
    now=$(states)
    grep -qw _NET_WM_STATE_HIDDEN <<<"$now" && grep -q 'window state: Iconic' <<<"$now" &&
        ! grep -qw _NET_WM_STATE_SKIP_TASKBAR <<<"$now" && grep -qx "$window" <<<"$(x_clients)"
}
focused() { (($(xdotool getwindowfocus) == window)); }

poll 5 off_taskbar || fail "not kept off the taskbar once shown: $(states)"
case $check in
    focus)
        poll 5 focused || fail "no input focus in the window after it maps (it is on $(xdotool getwindowfocus))"
        poll 10 x_button_drawn || fail "the start button was not drawn within 10 s"
        xdotool key space
        poll 10 x_button_gone || fail "Space did not start a round"
        ;;
    minimize)
        for turn in 1 2; do
            # WM_CHANGE_STATE to IconicState, as a minimize box or a taskbar does.
            xdotool windowminimize "$window"
            poll 5 listed || fail "minimized (turn $turn) but not listed: $(states)"
            # _NET_ACTIVE_WINDOW, as a taskbar or a pager does to bring a window back.
            xdotool windowactivate "$window"
            poll 5 off_taskbar || fail "not shown and kept off the taskbar again (turn $turn): $(states)"
        done
        running "$game" || fail "the program ended"
        ;;
    *) fail "unknown check: $check" ;;
esac
echo "PASS ($check)"
