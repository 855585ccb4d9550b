#!/usr/bin/env bash
# Openbox minimizes any window, whatever its hints say. While minimized the
# game's window must be listed where the desktop lists windows (no
# skip-taskbar state), so that it can be brought back; once it shows again it
# is kept off the taskbar as before. Twice, as a player may do it again.
# Usage: minimize_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

x_server
x_wm
x_start "$program"
x_window 30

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

poll 5 off_taskbar || fail "not kept off the taskbar once shown: $(states)"
for turn in 1 2; do
    # WM_CHANGE_STATE to IconicState, as a minimize box or a taskbar does.
    xdotool windowminimize "$window"
    poll 5 listed || fail "minimized (turn $turn) but not listed: $(states)"
    # _NET_ACTIVE_WINDOW, as a taskbar or pager does to bring a window back.
    xdotool windowactivate "$window"
    poll 5 off_taskbar || fail "not shown and kept off the taskbar again (turn $turn): $(states)"
done
running "$game" || fail "the program ended"
echo "PASS"
