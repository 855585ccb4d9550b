#!/usr/bin/env bash
# Openbox gives no focus of its own to a window kept off the taskbar: the game
# must ask for it, so that the keyboard works from the moment the window maps.
# Checks that the X input focus is in the window right after it maps, and that
# a real Space, with no click, starts a round.
# Usage: opening_focus_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

x_server
x_wm
x_start "$program"
x_window 30

focused() { (($(xdotool getwindowfocus) == window)); }
poll 5 focused || fail "the window has no input focus after it maps (focus on $(xdotool getwindowfocus))"
grep -qw _NET_WM_STATE_SKIP_TASKBAR <<<"$(xprop -id "$window" _NET_WM_STATE)" || fail "the window shows on the taskbar"

poll 10 x_button_drawn || fail "the start button was not drawn within 10 s"
xdotool key space
poll 10 x_button_gone || fail "Space did not start a round"
echo "PASS"
