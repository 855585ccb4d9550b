#!/usr/bin/env bash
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

x_server
x_wm
x_start env "${session[@]}" "$program"
x_window 30

names=$(xprop -id "$window" -notype _NET_WM_NAME WM_NAME)
[[ $names == *'_NET_WM_NAME = "Pippanook"'* && $names == *'WM_NAME = "Pippanook"'* ]] ||
    fail "title is not \"Pippanook\": $names"

info=$(xwininfo -id "$window")
width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
[[ "$width x $height" == "171 x 218" ]] || fail "client area is ${width}x$height, not 171x218"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
[[ $hints == *'minimum size: 171 by 218'* && $hints == *'maximum size: 171 by 218'* ]] ||
    fail "size hints do not hold the window at 171x218: $hints"

# _MOTIF_WM_HINTS: flags, functions, decorations, ... Flag 1 says the
# functions count, flag 2 the decorations.
motif=$(xprop -id "$window" -notype _MOTIF_WM_HINTS)
read -r flags functions decorations _ <<<"$(sed -n 's/^_MOTIF_WM_HINTS = //p' <<<"$motif" | tr -d ,)"
[[ -n ${functions-} ]] || fail "no _MOTIF_WM_HINTS: $motif"
((flags & 1)) || fail "_MOTIF_WM_HINTS names no functions: $motif"
# ALL 1 (would invert the rest), MINIMIZE 8, MAXIMIZE 16, CLOSE 32
((functions & (1 | 8 | 16))) && fail "window manager may minimize or maximize: $motif"
((functions & 32)) || fail "window manager may not close: $motif"
# ALL 1, MINIMIZE 32, MAXIMIZE 64
((flags & 2)) && ((decorations & (1 | 32 | 64))) && fail "frame shows minimize or maximize boxes: $motif"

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
