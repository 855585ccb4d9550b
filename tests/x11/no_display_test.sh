#!/usr/bin/env bash
# Starts the game where it can reach no display: it must say so on one line
# of stderr and exit with status 1, not abort or dump core.
# Usage: no_display_test.sh PROGRAM
set -euo pipefail

program=$1

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-nodisplay.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# An empty runtime directory holds no Wayland socket; a crash leaves no core file behind.
mkdir -m 700 "$tmp/run"
cd "$tmp"
ulimit -c 0

# A display number nothing serves: no lock file, socket file or abstract socket.
absent=97
while [[ -e /tmp/.X$absent-lock || -e /tmp/.X11-unix/X$absent ]] ||
    grep -q "/tmp/.X11-unix/X$absent\$" /proc/net/unix; do
    absent=$((absent + 1))
done

failures=0
check() {
    local name=$1 status=0 lines problem=
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM "XDG_RUNTIME_DIR=$tmp/run" "$@" \
        timeout 10 "$program" >/dev/null 2>"$tmp/stderr" </dev/null || status=$?
    lines=$(wc -l <"$tmp/stderr")
    if ((status == 124)); then
        problem="did not exit within 10 s"
    elif ((status == 134 || status == 139)); then
        problem="crashed with status $status"
    elif ((status != 1)); then
        problem="exit status $status, not 1"
    elif ((lines != 1)) || [[ $(tail -c 1 "$tmp/stderr") != '' ]]; then
        problem="stderr is not exactly one line"
    elif ! grep -qi 'no display' "$tmp/stderr"; then
        problem="stderr does not mention \"no display\""
    fi
    if [[ -n $problem ]]; then
        echo "FAIL ($name): $problem; stderr was:" >&2
        cat "$tmp/stderr" >&2
        failures=$((failures + 1))
    else
        echo "PASS ($name): $(cat "$tmp/stderr")"
    fi
}

check "no DISPLAY"
check "DISPLAY=:$absent, where nothing listens" "DISPLAY=:$absent"
((failures == 0))
