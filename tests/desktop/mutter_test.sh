#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The game on GNOME's compositor, mutter, headless with one virtual monitor,
# in a D-Bus session of its own: natively on Wayland (no Xwayland), and as
# an X11 client of mutter's Xwayland. Either way the window comes at 171x218
# titled "Pippanook" and the compositor's close (Alt+F4 typed into mutter
# through its remote-desktop bus interface, or _NET_CLOSE_WINDOW to its X11
# window manager) ends the game with status 0. On Xwayland mutter's frame
# allows close only, and a GNOME session's dark theme, which Qt takes up
# there, leaves the window's pixels as they are without it.
# Usage: mutter_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2
python=/usr/bin/python3

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

for tool in mutter dbus-daemon Xwayland "$python"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

# name | mutter's options beyond the headless display server's
cases=(
    "Wayland|--no-x11"
    "Xwayland|"
)

# Alt+F4, mutter's close, typed by a remote-desktop session; the session
# lives as long as the connection that made it.
alt_f4='
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
def call(path, interface, method, arguments=None, reply="()"):
    return bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, "org.gnome.Mutter.RemoteDesktop" + interface,
                         method, arguments, GLib.VariantType(reply), 0, 5000, None).unpack()
session = call("/org/gnome/Mutter/RemoteDesktop", "", "CreateSession", reply="(o)")[0]
call(session, ".Session", "Start")
for keysym, down in ((0xFFE9, True), (0xFFC1, True), (0xFFC1, False), (0xFFE9, False)):
    call(session, ".Session", "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, down)))
call(session, ".Session", "Stop")
'

shot() { x_pixels 0 0 171 218 | md5sum; }
matches() { [[ $(shot) == "$1" ]]; }
differs() { ! matches "$1"; }
# The same pixels twice, half a second apart.
settled_shot() {
    local previous='' now
    now=$(shot)
    until [[ $now == "$previous" ]]; do
        previous=$now
        sleep 0.5
        now=$(shot)
    done
    echo "$now"
}

mutter_display() { sed -n 's/.*Using public X11 display \(:[0-9]*\),.*/\1/p' "$tmp/mutter.log"; }

for row in "${cases[@]}"; do
    IFS='|' read -r name options <<<"$row"
    rm -f "$tmp/mutter.log" "$tmp/bus"
    bus=DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/bus
    setsid "${x_env[@]}" dbus-daemon --session --nofork --address="unix:path=$tmp/bus" >>"$tmp/bus.log" 2>&1 &
    started+=($!)
    poll 10 test -S "$tmp/bus" || fail "$name: the session bus did not start"
    socket=pippanook-$$
    # shellcheck disable=SC2086 # a list of options
    setsid "${x_env[@]}" "$bus" mutter --wayland --headless --virtual-monitor 1024x768 --wayland-display="$socket" \
        $options >>"$tmp/mutter.log" 2>&1 &
    started+=($!)
    poll 20 test -S "$tmp/run/$socket" || fail "$name: mutter did not start"
    clean=("${x_env[@]}" "WAYLAND_DISPLAY=$socket")
    if [[ $name == Xwayland ]]; then
        poll 20 test -n "$(mutter_display)" || fail "mutter did not start Xwayland"
        DISPLAY=$(mutter_display)
        auths=("$tmp"/run/.mutter-Xwaylandauth.*)
        export DISPLAY XAUTHORITY=${auths[0]}
        clean+=("DISPLAY=$DISPLAY" "XAUTHORITY=$XAUTHORITY")
        x_start "$program"
        x_window 30
        [[ $(xprop -id "$window" _NET_WM_NAME) == *'= "Pippanook"' ]] || fail "Xwayland: the window's title is not Pippanook"
        size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
        [[ $size == 171x218 ]] || fail "Xwayland: the window is $size, not 171x218"
        allowed() { xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE; }
        poll 5 allowed || fail "Xwayland: mutter allows no close"
        actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
        if grep -Eq '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE_|RESIZE)' <<<"$actions"; then
            fail "Xwayland: mutter allows more than close: $actions"
        fi
        echo "Xwayland: mutter allows close only; frame $(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')"
        poll 10 x_button_drawn || fail "Xwayland: the start button was not drawn within 10 s"
        plain=$(settled_shot)
        "$probe" close "$window"
        x_finish 10 "mutter closed it"
        ((status == 0)) || fail "Xwayland: the game exited with status $status once closed"
        # As in a GNOME session, where Qt takes up GNOME's theme (gtk3),
        # here dark: the window stays as it was.
        x_start env XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark "$program"
        x_window 30
        poll 10 matches "$plain" || fail "Xwayland: in a GNOME session with a dark theme the window's pixels differ"
        ! poll 2 differs "$plain" || fail "Xwayland: in a GNOME session with a dark theme the window changed"
        echo "Xwayland: the same pixels in a GNOME session with a dark theme"
        "$probe" close "$window"
        x_finish 10 "mutter closed it"
    else
        x_start env WAYLAND_DEBUG=1 "$program"
        protocol=$tmp/game-stderr.log
        configured() { grep -q 'xdg_toplevel@[0-9]*\.configure(171, 218,' "$protocol"; }
        poll 30 configured || fail "Wayland: mutter did not show the window at 171x218: $(grep -E 'configure\(' "$protocol")"
        grep -q 'xdg_toplevel@[0-9]*\.set_title("Pippanook")' "$protocol" || fail "Wayland: the window's title is not Pippanook"
        if grep -E 'xdg_toplevel@[0-9]*\.configure\([0-9]+, [0-9]+,' "$protocol" |
            grep -Ev 'configure\((0, 0|171, 218),'; then
            fail "Wayland: mutter asked for another size"
        fi
        # mutter makes its keyboard with the first remote-desktop session,
        # and only then hands the window the focus: so the keys may come
        # before it; then they come again.
        for try in 1 2 3; do
            "${x_env[@]}" "$bus" "$python" -c "$alt_f4" || fail "Wayland: could not type Alt+F4 into mutter"
            poll 3 ended "$game" && break
            echo "Wayland: Alt+F4 number $try left the window open"
        done
        x_finish 1 "Alt+F4 was typed"
        grep -q 'xdg_toplevel@[0-9]*\.close()' "$protocol" || fail "Wayland: the game ended, but not by mutter's close"
        echo "Wayland: shown at 171x218, closed by Alt+F4"
    fi
    ((status == 0)) || fail "$name: the game exited with status $status once closed"
    x_end
    unset XAUTHORITY
done
