#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# What each window manager makes of the game's window: one Markdown table row
# per window manager named, each in an X session of its own (the kit's). It
# lists which of close, minimize, maximize and resize the window manager
# allows on the window (_NET_WM_ALLOWED_ACTIONS) and the frame it draws
# around it (_NET_FRAME_EXTENTS: left, right, top, bottom, in pixels).
# A window manager that is not installed gets a row saying so.
# Usage: frame_report.sh PROGRAM X11_PROBE WM...
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# How each starts on its own; xfwm4 and marco read their settings over a session bus.
declare -A launch=([xfwm4]="dbus-run-session -- xfwm4" [marco]="dbus-run-session -- marco" [kwin_x11]="dbus-run-session -- kwin_x11")

# Some set the properties a moment after they take the window on.
framed() { ! xprop -id "$window" _NET_FRAME_EXTENTS _NET_WM_ALLOWED_ACTIONS | grep -q 'not found'; }

echo "| window manager | allows | frame: left, right, top, bottom |"
echo "|---|---|---|"
for wm in "${@:3}"; do
    if ! command -v "$wm" >/dev/null; then
        echo "| $wm | not installed | |"
        continue
    fi
    x_server >/dev/null
    read -ra command <<<"${launch[$wm]:-$wm}"
    x_wm "${command[@]}"
    x_start "$program"
    x_window 30
    # A window of the window manager's own would be measured instead.
    [[ $(xprop -id "$window" WM_NAME) == *'"Pippanook"' ]] || fail "$wm: the one window is not the game's"
    poll 5 framed || true
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    allows=()
    for action in close minimize maximize resize; do
        grep -q "_NET_WM_ACTION_${action^^}" <<<"$actions" && allows+=("$action")
    done
    extents=$(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed 's/^[^=]*= //')
    echo "| $wm | $(IFS=,; echo "${allows[*]:-nothing}" | sed 's/,/, /g') | $extents |"
    x_end
done
