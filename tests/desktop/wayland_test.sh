#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Runs the game where no X server is reachable, on a Wayland compositor of
# its own (Weston): it must show through Qt's Wayland backend at 171x218,
# keep that size when the compositor resizes it, print nothing of the X11
# attempt before it, and end with status 0 when its close box is pressed.
# Usage: wayland_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# The kit sources x_session.sh beside it: shellcheck looks there too.
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../testkit source=../../testkit/wayland_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/wayland_session.sh"

w_compositor
# What the compositor asked for is in the game's own protocol log; what it
# shows is in the compositor's scene graph.
x_start env WAYLAND_DEBUG=1 "$program"
protocol=$tmp/game-stderr.log

# The game's top-level window in the scene graph: its place on the output,
# then the part the game draws opaque, each as "x1 y1 x2 y2".
view=
game_view() {
    running "$game" || fail "the program ended before showing its window"
    view=$(w_scene | awk '
        /^\t*View / { mine = /top-level window .Pippanook. of org\.pippanook\.pippanook/ }
        mine && /position:|opaque:/ { gsub(/[^0-9 ]/, " "); $1 = $1; print }')
    [[ $view == *$'\n'* ]]
}
poll 30 game_view || fail "Weston shows no window of the game within 30 s: $(w_scene)"
# X11 is tried first; a start that then succeeds on Wayland says nothing of it.
if grep -E 'qt\.qpa\.xcb|platform plugin "xcb"' "$protocol"; then
    fail "the start on Wayland printed the failed X11 attempt"
fi
read -r x1 y1 x2 y2 <<<"${view%%$'\n'*}"
read -r ox1 oy1 ox2 oy2 <<<"${view#*$'\n'}"
# Qt draws the title bar and border itself around the 171x218 it paints opaque.
[[ "$((ox2 - ox1)) x $((oy2 - oy1))" == "171 x 218" ]] ||
    fail "the window's own area is $((ox2 - ox1))x$((oy2 - oy1)), not 171x218: $view"
if ! grep -q 'xdg_toplevel@[0-9]*\.set_min_size(171, 218)' "$protocol" ||
    ! grep -q 'xdg_toplevel@[0-9]*\.set_max_size(171, 218)' "$protocol"; then
    fail "the window does not ask to stay at 171x218: $(grep -E 'set_m(in|ax)_size' "$protocol")"
fi

# Weston's own resize: Super and the right button dragged from the bottom
# right corner, here 70 pixels outwards.
asked='xdg_toplevel@[0-9]*\.configure([1-9]'
xdotool mousemove $((ox2 - 5)) $((oy2 - 5)) keydown Super_L mousedown 3 \
    mousemove $((ox2 + 30)) $((oy2 + 30)) mousemove $((ox2 + 65)) $((oy2 + 65)) mouseup 3 keyup Super_L
poll 10 grep -q "$asked" "$protocol" || fail "Weston did not ask the window to resize; it last heard: $(grep -E 'wl_(pointer|keyboard)@[0-9]*\.(enter|leave|button|key)\(' "$protocol" | tail -n 4)"
# The last size asked for has been answered once Weston's latest configure
# is acknowledged, and shows in what the window draws next: after a press
# on the start button, which also begins a round.
last_line() { grep -n "$1" "$protocol" | tail -n 1 | cut -d: -f1; }
serial=$(sed -n 's/.*xdg_surface@[0-9]*\.configure(\([0-9]*\))$/\1/p' "$protocol" | tail -n 1)
poll 10 grep -q "ack_configure($serial)" "$protocol" || fail "the window did not answer Weston's last configure"
surface=$(sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, wl_surface@\([0-9]*\)).*/\1/p' "$protocol")
acked=$(last_line "ack_configure($serial)")
read -r -a start < <("$probe" place start)
xdotool mousemove $((ox1 + start[0] + start[2] / 2)) $((oy1 + start[1] + start[3] / 2)) click 1
drawn_since() { (($(last_line "wl_surface@$surface\.attach") > acked)); }
poll 10 drawn_since || fail "the window drew nothing after a press on its start button"
# Every buffer the window showed, as WIDTHxHEIGHT: one size throughout.
sizes=$(awk -v surface="wl_surface@$surface.attach" '
    /create_buffer\(/ { sub(/.*create_buffer\(new id /, ""); split($0, a, /[, ]+/); size[a[1]] = a[3] "x" a[4] }
    index($0, surface) { sub(/.*\.attach\(/, ""); split($0, a, /[, ]+/); print size[a[1]] }' "$protocol" | sort -u)
[[ -n $sizes && $sizes != *$'\n'* ]] || fail "the window drew at more than one size: ${sizes//$'\n'/, }"
# Qt then marks the size asked for opaque, so the place tells, not that.
game_view
[[ ${view%%$'\n'*} == "$x1 $y1 $x2 $y2" ]] ||
    fail "Weston asked for $(grep -o "${asked}[^)]*)" "$protocol" | tail -n 1) and the window moved from $x1 $y1 $x2 $y2 to ${view%%$'\n'*}"

# Weston asks again for the size it was dragged to whenever the window
# becomes active, as on a press on its close box; Qt takes that size for a
# moment before the window's own puts it back, and a click in between can miss
# the close box. So the close is tried on a window started afresh, on a
# compositor started afresh.
x_end
w_compositor
x_start env WAYLAND_DEBUG=1 "$program"
poll 30 game_view || fail "Weston shows no window of the game, started again, within 30 s"
read -r x1 y1 x2 y2 <<<"${view%%$'\n'*}"
# The close box sits at the right of Qt's 30-pixel title bar, 20 pixels in;
# the press comes once the window has heard the pointer arrive there.
entered() { grep -q 'wl_pointer@[0-9]*\.enter(' "$protocol"; }
xdotool mousemove $((x2 - 20)) $((y1 + 15))
poll 10 entered || fail "the pointer never reached the window"
xdotool click 1
poll 10 ended "$game" ||
    fail "the program still runs 10 s after a press on its close box; of the pointer it last heard: $(grep -E 'wl_pointer@[0-9]*\.(enter|leave|button)' "$protocol" | tail -n 4)"
x_finish 1 "its close box was pressed"
[[ $status == 0 ]] || fail "the program exited with status $status after its close box was pressed"
echo "PASS"
