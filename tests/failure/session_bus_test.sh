#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Starts the real program beside desktop services that do not serve it.
# Session buses: a bus daemon that was stopped, a socket that accepts and
# never answers, a path that is no socket (a file, or nothing there), and
# none at all where libdbus would start a bus of its own (dbus-launch on the
# PATH). The accessibility bus: a silent socket that AT_SPI_BUS_ADDRESS
# names, and at-spi2-core's launcher or its bus daemon stopped, the bus named
# on the display or given to a screen reader. An input method: ibus-daemon
# stopped, with QT_IM_MODULE=ibus as GNOME sets it. The game needs none of
# them (though it joins an accessibility bus that answers, for a screen
# reader): each time the window must come within a few seconds and play, a
# close must end it with status 0 and nothing on stderr, and no process it
# started may outlive it.
# Usage: session_bus_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"
launcher_program=/usr/libexec/at-spi-bus-launcher
for tool in dbus-daemon dbus-launch dbus-send perl pgrep "$launcher_program" ibus-daemon; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

# Each row sets the session bus's `address` and `extra` environment.

# A bus daemon of the test's own at $tmp/$1, once it listens; sets `daemon`.
bus_daemon() {
    setsid dbus-daemon --session --nofork --address="unix:path=$tmp/$1" >>"$tmp/bus.log" 2>&1 &
    daemon=$!
    started+=("$daemon")
    poll 10 test -S "$tmp/$1" || fail "dbus-daemon did not start"
}

# The session bus, stopped once it listens.
stopped_bus() {
    bus_daemon stopped-bus
    kill -STOP "$daemon"
    address=unix:path=$tmp/stopped-bus
}

# A socket at $tmp/$1 that accepts connections and never says a word.
silent_socket() {
    # shellcheck disable=SC2016 # Perl's own variables, not the shell's
    setsid perl -MIO::Socket::UNIX -e '
        my $socket = IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 5) or die "listen: $!";
        my @held; while (my $peer = $socket->accept) { push @held, $peer }' "$tmp/$1" &
    started+=($!)
    poll 10 test -S "$tmp/$1" || fail "no silent socket"
}
silent_session() {
    silent_socket silent-bus
    address=unix:path=$tmp/silent-bus
}

# A path that refuses at once: a file that is no socket, or none at all.
not_a_socket() { address=unix:path=/dev/null; }
no_such_path() { address=unix:path=$tmp/no-bus; }

# No address, and no bus in the runtime directory.
no_bus() { address=; }

# The accessibility bus the variable names, silent; no session bus.
silent_accessibility_bus() {
    silent_socket silent-a11y-bus
    address=unix:path=/dev/null
    extra=("AT_SPI_BUS_ADDRESS=unix:path=$tmp/silent-a11y-bus")
}

# at-spi2-core's launcher on a session bus of the test's own, its bus
# started at once, with the launcher's ARGS; sets `launcher` and
# `a11y_daemon`, the bus's daemon. Started with the display, as a desktop
# session starts it, it names its bus on the display's root window; with
# "-" before ARGS, it knows no display.
accessibility_launcher() {
    local name=a11y-session-${#started[@]} no_display=()
    [[ ${1:-} == - ]] && { no_display=(env -u DISPLAY); shift; }
    bus_daemon "$name"
    address=unix:path=$tmp/$name
    setsid "${clean[@]}" DBUS_SESSION_BUS_ADDRESS="$address" "${no_display[@]}" "$launcher_program" \
        --launch-immediately "$@" >>"$tmp/launcher.log" 2>&1 &
    launcher=$!
    started+=("$launcher")
    poll 10 launcher_ready || fail "at-spi-bus-launcher did not start its bus"
}
accessibility_bus() {
    dbus-send --bus="$address" --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
launcher_ready() {
    a11y_daemon=$(pgrep -P "$launcher" dbus-daemon) && accessibility_bus >/dev/null 2>&1
}
display_names_bus() { xprop -root AT_SPI_BUS | grep -q '"unix:'; }

# All answer, and a screen reader is on: the game must join the bus.
accessibility_answers() {
    accessibility_launcher --screen-reader=1
    check=joined_accessibility_bus
}
joined_accessibility_bus() {
    local bus name
    bus=$(accessibility_bus | tr -d ' ')
    for name in $(dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames |
        grep -o '":[0-9.]*"' | tr -d '"'); do
        dbus-send --bus="$bus" --print-reply=literal --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null | grep -qw "$game" && return 0
    done
    return 1
}
launcher_stopped() {
    accessibility_launcher
    kill -STOP "$launcher"
}
# Named on the display only: no screen reader is on.
bus_of_display_stopped() {
    accessibility_launcher
    poll 10 display_names_bus || fail "the launcher named no bus on the display"
    kill -STOP "$a11y_daemon"
}
# Given to a screen reader only.
bus_of_screen_reader_stopped() {
    accessibility_launcher - --screen-reader=1
    kill -STOP "$a11y_daemon"
}

# ibus-daemon on a session bus of the test's own, stopped once it has told
# where it listens, in the game's configuration folder.
input_method_stopped() {
    bus_daemon ibus-session
    address=unix:path=$tmp/ibus-session
    setsid "${clean[@]}" DBUS_SESSION_BUS_ADDRESS="$address" XDG_CONFIG_HOME="$tmp/game-home/.config" \
        ibus-daemon --panel=disable --emoji-extension=disable >>"$tmp/ibus.log" 2>&1 &
    started+=($!)
    poll 20 compgen -G "$tmp/game-home/.config/ibus/bus/*" >/dev/null || fail "ibus-daemon did not start"
    kill -STOP "${started[-1]}"
    extra=(QT_IM_MODULE=ibus)
}

# The game gets a home of its own, which whatever it starts inherits.
mkdir -m 700 "$tmp/game-home"
ours() {
    grep -lsz "^HOME=$tmp/game-home\$" /proc/[0-9]*/environ | cut -d/ -f3 || true
}

x_server
x_wm
for setup in stopped_bus silent_session not_a_socket no_such_path no_bus silent_accessibility_bus \
    accessibility_answers launcher_stopped bus_of_display_stopped bus_of_screen_reader_stopped input_method_stopped; do
    extra=() check=
    # Each row's launcher names its own bus on the display, or none.
    xprop -root -remove AT_SPI_BUS 2>/dev/null
    "$setup"
    began=$(date +%s%N)
    if [[ -n $address ]]; then
        x_start env HOME="$tmp/game-home" DBUS_SESSION_BUS_ADDRESS="$address" "${extra[@]}" "$program"
    else
        x_start env -u DBUS_SESSION_BUS_ADDRESS HOME="$tmp/game-home" "$program"
    fi
    x_window 10
    elapsed=$((($(date +%s%N) - began) / 1000000))
    [[ -z $check ]] || poll 10 "$check" || fail "$setup: $check failed"
    x_press_start 10
    "$probe" close "$window"
    x_finish 10 "the window manager closed it ($setup)"
    [[ $status == 0 ]] || fail "$setup: exit status $status, not 0"
    [[ ! -s $tmp/game-stderr.log ]] || fail "$setup: stderr is not empty: $(cat "$tmp/game-stderr.log")"
    left=$(ours)
    [[ -z $left ]] || fail "$setup: left running: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
    echo "PASS ($setup): the window showed after $elapsed ms; status 0"
done
