# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Sourced by the tests that run the game on a Wayland compositor of their
# own: Weston, drawn into the kit's Xvfb so that its seat gets a real
# pointer and keyboard from xdotool (Weston's headless backend has no seat,
# so nothing there could resize or close a window). The programs started
# after it see the compositor only: no DISPLAY unless it runs Xwayland.
#
#   w_compositor [--xwayland]   Weston on the X server of x_server (started
#                               if need be), once it accepts clients; x_start
#                               then starts programs as its clients. With
#                               --xwayland, sets w_display to the display of
#                               its Xwayland
#   w_scene                     what Weston shows: its scene graph
# Everything x_session.sh offers works alongside; x_end stops Weston too.
# shellcheck shell=bash

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

for tool in weston weston-debug weston-info; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

w_display=
w_socket=

# The desktop shell without its panel, screen lock or animations, which
# would cover, hide or move the windows under test.
w_config() {
    cat >"$tmp/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
[input-method]
path=
EOF
}

w_accepts() { "${clean[@]}" weston-info >/dev/null 2>&1; }
w_xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\)$/\1/p' "$tmp/weston.log"; }
w_xwayland_ready() { [[ -n $(w_xwayland_display) ]]; }

w_compositor() {
    [[ -n $server ]] || x_server
    w_config
    w_socket=pippanook-$$
    # The debug protocol lets w_scene read the scene graph.
    setsid "${clean[@]}" weston --backend=x11-backend.so --use-pixman --width=600 --height=440 \
        --socket="$w_socket" --config="$tmp/weston.ini" --debug --log="$tmp/weston.log" "$@" \
        >>"$tmp/weston-output.log" 2>&1 &
    started+=($!)
    clean=("${x_env[@]}" "WAYLAND_DISPLAY=$w_socket")
    poll 20 w_accepts || fail "weston did not accept clients"
    # Weston follows the pointer once it has entered its window: so it
    # starts outside, in the margin the smaller output leaves on the screen.
    xdotool mousemove 639 479
    if [[ " $* " == *' --xwayland '* ]]; then
        poll 20 w_xwayland_ready || fail "weston did not start listening for X clients"
        w_display=$(w_xwayland_display)
        clean+=("DISPLAY=$w_display")
    fi
}

w_scene() { "${clean[@]}" weston-debug scene-graph 2>/dev/null; }
