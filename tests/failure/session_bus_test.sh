#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Starts the real program beside session buses that do not serve it: a bus
# daemon that was stopped, a socket that accepts and never answers, a path
# that is no socket (a file, or nothing there), and none at all where libdbus
# would start a bus of its own (dbus-launch on the PATH). The bus serves only
# screen readers: each time the window must come within a few seconds and
# play, a close must end it with status 0 and nothing on stderr, and no
# process it started may outlive it.
# Usage: session_bus_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"
for tool in dbus-daemon dbus-launch perl; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

# A bus daemon of the test's own, stopped once it listens.
stopped_bus() {
    setsid dbus-daemon --session --nofork --address="unix:path=$tmp/stopped-bus" >>"$tmp/bus.log" 2>&1 &
    started+=($!)
    poll 10 test -S "$tmp/stopped-bus" || fail "dbus-daemon did not start"
    kill -STOP "$!"
    address=unix:path=$tmp/stopped-bus
}

# A socket that accepts connections and never says a word.
silent_socket() {
    # shellcheck disable=SC2016 # Perl's own variables, not the shell's
    setsid perl -MIO::Socket::UNIX -e '
        my $socket = IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 5) or die "listen: $!";
        my @held; while (my $peer = $socket->accept) { push @held, $peer }' "$tmp/silent-bus" &
    started+=($!)
    poll 10 test -S "$tmp/silent-bus" || fail "no silent socket"
    address=unix:path=$tmp/silent-bus
}

# A path that refuses at once: a file that is no socket, or none at all.
not_a_socket() { address=unix:path=/dev/null; }
no_such_path() { address=unix:path=$tmp/no-bus; }

# No address, and no bus in the runtime directory.
no_bus() { address=; }

# The game gets a home of its own, which whatever it starts inherits.
mkdir -m 700 "$tmp/game-home"
ours() {
    grep -lsz "^HOME=$tmp/game-home\$" /proc/[0-9]*/environ | cut -d/ -f3 || true
}

x_server
x_wm
for setup in stopped_bus silent_socket not_a_socket no_such_path no_bus; do
    "$setup"
    began=$(date +%s%N)
    if [[ -n $address ]]; then
        x_start env HOME="$tmp/game-home" DBUS_SESSION_BUS_ADDRESS="$address" "$program"
    else
        x_start env -u DBUS_SESSION_BUS_ADDRESS HOME="$tmp/game-home" "$program"
    fi
    x_window 10
    elapsed=$((($(date +%s%N) - began) / 1000000))
    x_press_start 10
    "$probe" close "$window"
    x_finish 10 "the window manager closed it ($setup)"
    [[ $status == 0 ]] || fail "$setup: exit status $status, not 0"
    [[ ! -s $tmp/game-stderr.log ]] || fail "$setup: stderr is not empty: $(cat "$tmp/game-stderr.log")"
    left=$(ours)
    [[ -z $left ]] || fail "$setup: left running: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
    echo "PASS ($setup): the window showed after $elapsed ms; status 0"
done
