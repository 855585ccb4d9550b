#!/usr/bin/env bash
# On a Wayland desktop that also runs an X11 compatibility server, the game
# must open on X11, where its frame and taskbar hints hold, even though the
# session names itself Wayland: newer Qt releases follow that name to their
# Wayland backend unless told otherwise.
# Usage: wayland_session_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

x_server
x_wm
x_start env XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE WAYLAND_DISPLAY=wayland-pippanook-test "$program"
x_window 30
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the window is not kept off the taskbar"
x_press_start 10
echo "the game opened on X11 in a Wayland session"
