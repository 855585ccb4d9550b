# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Sourced by the X11 window tests: checks the hints the game sets on its
# window, which the window manager reads to draw and size its frame.
# shellcheck shell=bash

# check_frame_hints WINDOW: title, client size, size hints and Motif hints.
check_frame_hints() {
    local window=$1 names info width height hints motif flags functions decorations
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
    [[ -n $functions ]] || fail "no _MOTIF_WM_HINTS: $motif"
    ((flags & 1)) || fail "_MOTIF_WM_HINTS names no functions: $motif"
    # ALL 1 (would invert the rest), MINIMIZE 8, MAXIMIZE 16, CLOSE 32
    ((functions & (1 | 8 | 16))) && fail "window manager may minimize or maximize: $motif"
    ((functions & 32)) || fail "window manager may not close: $motif"
    # ALL 1, MINIMIZE 32, MAXIMIZE 64
    if ((flags & 2)) && ((decorations & (1 | 32 | 64))); then
        fail "frame shows minimize or maximize boxes: $motif"
    fi
}
