#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Runs the game on a Wayland desktop with an X11 compatibility server:
# Weston with its Xwayland. The game must come up as an X11 client of
# Xwayland, where the compositor's window manager reads the same title,
# fixed size and frame hints as on X11.
# Usage: xwayland_test.sh PROGRAM
set -euo pipefail

program=$1

# shellcheck source-path=SCRIPTDIR source=../../testkit/wayland_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/wayland_session.sh"
# shellcheck source-path=SCRIPTDIR source=frame_hints.sh
source "$(dirname "${BASH_SOURCE[0]}")/frame_hints.sh"

command -v Xwayland >/dev/null || fail "Xwayland is not installed; scripts/install-deps test installs it"

w_compositor --xwayland
x_start env XDG_SESSION_TYPE=wayland "$program"
# From here on the X tools look at Xwayland.
export DISPLAY=$w_display

xwayland_window() {
    running "$game" || fail "the program ended before showing its window"
    window=$(xdotool search --onlyvisible --name '^Pippanook$' 2>/dev/null) && [[ $window != *$'\n'* ]]
}
poll 30 xwayland_window || fail "no window of the game shows on Xwayland ($DISPLAY) within 30 s"

check_frame_hints "$window"

# And the compositor shows it: a Wayland client's window would carry its app id.
shown_as_x11() { w_scene | grep -q "top-level window 'Pippanook',"; }
poll 10 shown_as_x11 || fail "Weston does not show the game's X11 window: $(w_scene)"
echo "PASS"
