#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Starts the game where it cannot open a display: none set, nothing there,
# a server that refuses the login, a Wayland display with no compositor, a
# platform plugin that is not installed, Qt's Wayland plugin missing where
# there is no X server, a display that accepts and never
# answers, over a local socket or TCP; or one it cannot use, with 8-bit
# colour. Each time it must exit with status 1
# within 10 s (a silent display at 4 s, as the start makes no progress for
# 4 s) and say, on exactly one line of stderr, which display it could not
# open and why, in the words the server or Qt gave; never abort,
# dump core or hang. At 15-bit colour, the least it takes, it starts.
# Usage: no_display_test.sh PROGRAM XCB_PLUGIN
set -euo pipefail

program=$1
xcb_plugin=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"
command -v perl >/dev/null || fail "perl is not installed"

# A crash leaves no core file behind.
cd "$tmp"
ulimit -c 0

failures=0
# check NAME REGEX [VARIABLE=VALUE...]: one start in the clean environment,
# without the display the kit set unless a variable gives one. It must end
# between $earliest and $latest ms after its start, if the caller sets them;
# sets `took`, how long it ran.
check() {
    local name=$1 line=$2 status=0 problem='' started elapsed from=${earliest:-0} to=${latest:-10000}
    shift 2
    started=$(date +%s%N)
    "${clean[@]}" env -u DISPLAY "$@" timeout -s KILL 20 "$program" >"$tmp/stdout" 2>"$tmp/stderr" </dev/null ||
        status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    took=$elapsed
    if ((status == 137)); then
        problem="still ran after 20 s"
    elif ((elapsed < from || elapsed > to)); then
        problem="took $elapsed ms to end, not $from to $to ms"
    elif ((status != 1)); then
        problem="exit status $status, not 1"
    elif [[ -s $tmp/stdout ]]; then
        problem="wrote to stdout"
    elif (($(wc -l <"$tmp/stderr") != 1)) || [[ $(tail -c 1 "$tmp/stderr") != '' ]]; then
        problem="stderr is not exactly one line"
    elif ! grep -Eqx "$line" "$tmp/stderr"; then
        problem="stderr is not like \"$line\""
    fi
    if [[ -n $problem ]]; then
        echo "FAIL ($name): $problem; stderr was:" >&2
        cat "$tmp/stderr" >&2
        failures=$((failures + 1))
    else
        echo "PASS ($name, $elapsed ms): $(cat "$tmp/stderr")"
    fi
}

check "no display set" \
    'Pippanook: no display found; it needs a running X11 or Wayland desktop \(check DISPLAY or WAYLAND_DISPLAY\)\.'
check "Wayland without a compositor" \
    'Pippanook: cannot open the display "wayland-0": Failed to create wl_display \(No such file or directory\)' \
    QT_QPA_PLATFORM=wayland

# A Wayland desktop without Qt's Wayland plugin: a copy of the game whose
# qt.conf gives it a plugin folder with the X11 plugin alone.
[[ -f $xcb_plugin ]] || fail "no X11 platform plugin at $xcb_plugin"
mkdir -p "$tmp/no-wayland/plugins/platforms"
cp "$program" "$tmp/no-wayland/pippanook"
ln -s "$xcb_plugin" "$tmp/no-wayland/plugins/platforms/"
printf '[Paths]\nPlugins=%s\n' "$tmp/no-wayland/plugins" >"$tmp/no-wayland/qt.conf"
program=$tmp/no-wayland/pippanook check "Wayland plugin not installed" \
    'Pippanook: cannot open the display "wayland-pippanook": Qt'"'"'s Wayland platform plugin is not installed; install the package qt6-wayland\.' \
    WAYLAND_DISPLAY=wayland-pippanook
# With the plugin, the same start names no package.
check "Wayland plugin installed, no compositor" \
    'Pippanook: cannot open the display "wayland-pippanook": could not connect to display' \
    WAYLAND_DISPLAY=wayland-pippanook

# A display number nothing serves: no lock file, socket file or abstract socket.
absent=97
while [[ -e /tmp/.X$absent-lock || -e /tmp/.X11-unix/X$absent ]] ||
    grep -q "/tmp/.X11-unix/X$absent\$" /proc/net/unix; do
    absent=$((absent + 1))
done
check "nothing listens" \
    "Pippanook: cannot open the display \":$absent\": could not connect to display :$absent" "DISPLAY=:$absent"

# A server that wants a cookie; the player's home holds none.
: >"$tmp/server-cookie"
: >"$tmp/wrong-cookie"
xauth -q -f "$tmp/server-cookie" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
x_server -auth "$tmp/server-cookie"
xauth -q -f "$tmp/wrong-cookie" add "$DISPLAY" . 00112233445566778899aabbccddeeff
check "login refused, no cookie" \
    "Pippanook: cannot open the display \"$DISPLAY\": Authorization required, but no authorization protocol specified" \
    "DISPLAY=$DISPLAY"
check "login refused, wrong cookie" \
    "Pippanook: cannot open the display \"$DISPLAY\": Invalid MIT-MAGIC-COOKIE-1 key" \
    "DISPLAY=$DISPLAY" "XAUTHORITY=$tmp/wrong-cookie"
x_end

x_server
check "platform plugin not installed" \
    "Pippanook: cannot open the display \"$DISPLAY\": Could not find the Qt platform plugin \"none-such\" in \"\"" \
    "DISPLAY=$DISPLAY" QT_QPA_PLATFORM=none-such
# A server that stopped: the kernel still accepts the connection.
kill -STOP "$server"
# The stall is 16 quiet quarter seconds in a row: the line comes 4 s after
# the start stops moving, give or take the scheduler's delay, and never a
# second later. The start's own work before that is the length of the start
# just before, which the load stretches as much.
earliest=4000 latest=$((4900 + took)) check "display never answers" "Pippanook: cannot open the display \"$DISPLAY\": it does not answer" "DISPLAY=$DISPLAY"
kill -CONT "$server"
x_end

# A display Qt can open but not draw on right: the window would be all black.
x_server -screen 0 640x480x8
check "8-bit display" \
    "Pippanook: cannot use the display \"$DISPLAY\": it has 8-bit colour; the game needs at least 15-bit colour" \
    "DISPLAY=$DISPLAY"
x_end

# At 15-bit colour, the least it takes, it shows its window and plays on.
x_server -screen 0 640x480x15
x_start "$program"
shown_or_ended() { ended "$game" || xdotool search --onlyvisible --name '^Pippanook$' >/dev/null; }
poll 30 shown_or_ended || fail "15-bit display: no window within 30 s"
running "$game" || fail "15-bit display: it ended at the start: $(cat "$tmp/game-stderr.log")"
kill -TERM "$game"
x_finish 10 "SIGTERM"
((status == 143)) || fail "15-bit display: exit status $status after SIGTERM, not 143"
echo "PASS (15-bit display): its window showed"
x_end

# A tunnel whose far end is gone: a TCP port that accepts and stays silent.
exec {listener}< <(exec perl -MIO::Socket::INET -e '
    my $socket = IO::Socket::INET->new(LocalAddr => "127.0.0.1:0", Listen => 5) or die "listen: $!";
    $| = 1; print $socket->sockport - 6000, "\n"; sleep 60')
# The kit stops it with the rest, however the test ends.
started+=("$!")
read -r -t 10 -u "$listener" number || fail "no silent TCP listener"
# Timed as above, from the 8-bit start, which connects and reads the screen.
earliest=4000 latest=$((4900 + took)) check "TCP display never answers" \
    "Pippanook: cannot open the display \"127.0.0.1:$number\": it does not answer" "DISPLAY=127.0.0.1:$number"
exec {listener}<&-

((failures == 0))
