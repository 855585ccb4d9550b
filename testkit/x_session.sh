# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The one X session of the tests, the bench and the scripts, sourced by each:
# starts Xvfb, a window manager when asked and the program under test with
# nothing of the caller's desktop, and stops whatever it started, by PID,
# when the caller ends, however it ends.
#
#   x_server [ARG...]         Xvfb on a free display, with these extra options;
#                             sets DISPLAY and `clean`
#   x_wm [WM [ARG...]]        a window manager (openbox unless named), once it
#                             really manages windows
#   x_start CMD...            CMD in the background, in the clean environment;
#                             sets `game`; stdout to $tmp/game.log, stderr to
#                             $tmp/game-stderr.log
#   x_window SECONDS          waits for the one window the window manager manages; sets `window`
#   x_open CMD...             the usual start: x_server unless one runs, x_wm,
#                             x_start CMD and x_window 30
#   x_press_start SECONDS     a real press on the start button, until it is gone
#   x_hit_squirrel N SECONDS  real presses on the squirrel until N have hidden it
#   x_finish SECONDS WHY      waits for `game` to end after WHY; sets `status`
#   x_play_and_close HITS     its window, a round begun, HITS hits and the
#                             window manager's close; sets `status`
#   x_kill_server             kills Xvfb as a crash would, and clears its leftovers
#   x_end                     stops everything started, ready for another session
# x_wm and the functions that look at the window need `probe` set to the
# kit's x11_probe, which also knows where the window's controls stand.
# shellcheck shell=bash

# shellcheck source-path=SCRIPTDIR source=fail.sh
source "$(dirname "${BASH_SOURCE[0]}")/fail.sh"

for tool in Xvfb xprop xwininfo xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

game=
server=
started=()
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-x11.XXXXXX")

# A child that has ended stays a zombie until waited for, so kill -0 cannot tell.
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ $stat != [ZX]* ]]
}
ended() { ! running "$1"; }

# Waits up to $1 seconds for the command after it to succeed.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Each process the session starts leads a process group of its own, so the
# daemons a wrapper brings up (dbus-run-session's bus, the accessibility bus)
# go with it, even where it ended first.
stop() {
    if running "$1"; then
        kill -- "$1" 2>/dev/null || true
        poll 5 ended "$1" || kill -KILL -- "$1" 2>/dev/null || true
    fi
    kill -KILL -- "-$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# The program first, then the others in reverse order.
x_end() {
    local i
    [[ -n $game ]] && stop "$game"
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        stop "${started[i]}"
    done
    game='' server='' window=''
    started=()
    unset DISPLAY
}

x_cleanup() {
    local status=$? log
    set +e
    # A second signal must not cut the cleanup short.
    trap '' INT TERM HUP
    trap - EXIT
    x_end
    if ((status != 0)); then
        for log in "$tmp"/*.log; do
            [[ -s $log ]] && { echo "--- ${log##*/}"; tail -n 200 "$log"; } >&2
        done
    fi
    rm -rf "$tmp"
    exit "$status"
}
trap x_cleanup EXIT
trap 'exit 1' INT TERM HUP

# Nothing from the caller's desktop may reach the X clients: no scaling,
# theme, Wayland socket, session bus or user configuration. A terminal starts
# a program with SIGINT at its default action, unlike a script's background job.
# With no bus address at all, libdbus would start a bus daemon for any Qt
# program (where dbus-launch is installed) that outlives the test: the
# address given fails at once instead.
mkdir -m 700 "$tmp/home" "$tmp/run"
x_env=(env -i '--default-signal=INT,QUIT' "PATH=$PATH" "HOME=$tmp/home" "XDG_RUNTIME_DIR=$tmp/run" "LANG=C.UTF-8"
    "DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null")
clean=("${x_env[@]}")

# Xvfb picks a free display and writes its number once it accepts clients.
# Without -noreset it resets whenever its last client leaves, and turns away
# whoever connects meanwhile: openbox, right after one of the probes.
# shellcheck disable=SC2120 # callers pass options; x_open passes none
x_server() {
    local display fifo
    rm -f "$tmp/displayfd"
    mkfifo "$tmp/displayfd"
    setsid "${x_env[@]}" Xvfb -displayfd 3 -screen 0 640x480x24 -dpi 96 -nolisten tcp -noreset "$@" \
        3>"$tmp/displayfd" >>"$tmp/xvfb.log" 2>&1 &
    server=$!
    started+=("$server")
    # A descriptor of its own: the caller may hold any of the low ones.
    exec {fifo}<"$tmp/displayfd"
    read -r -t 20 -u "$fifo" display || fail "Xvfb did not start"
    exec {fifo}<&-
    export DISPLAY=:$display
    echo "X display $DISPLAY"
    clean=("${x_env[@]}" "DISPLAY=$DISPLAY")
}

# A window manager announces itself before it has finished starting; it is
# ready once it takes on a window of the probe's.
# shellcheck disable=SC2120 # callers name a window manager; x_open takes openbox
x_wm() {
    local wm=${1:-openbox} args=("${@:2}")
    command -v "$wm" >/dev/null || fail "$wm is not installed; scripts/install-deps test installs it"
    [[ $wm == openbox && ${#args[@]} == 0 ]] && args=(--sm-disable)
    setsid "${clean[@]}" "$wm" "${args[@]}" >>"$tmp/wm.log" 2>&1 &
    started+=($!)
    # A bound on a hang, not a goal: 20 s, more as the load per core exceeds 1
    # (its start took 2 s at 19 on two cores), up to a minute.
    local wait
    wait=$(awk -v cores="$(nproc)" '{ w = 20 * $1 / cores; print int(w < 20 ? 20 : w > 60 ? 60 : w) }' /proc/loadavg)
    "${probe:?x_wm needs probe set to x11_probe}" wm-ready "$wait" || fail "$wm did not start managing windows within $wait s"
}

x_start() {
    setsid "${clean[@]}" "$@" >"$tmp/game.log" 2>"$tmp/game-stderr.log" &
    game=$!
}

# The window is the one client the window manager manages, once it is on screen.
x_clients() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' || true; }
x_shown() {
    running "$game" || fail "the program ended before showing its window"
    local list
    list=$(x_clients)
    [[ -n $list ]] && xwininfo -id "${list%%$'\n'*}" 2>/dev/null | grep -q 'Map State: IsViewable'
}
x_window() {
    poll "$1" x_shown || fail "no window managed by the window manager within $1 s"
    window=$(x_clients)
    [[ $window != *$'\n'* ]] || fail "more than one top-level window: ${window//$'\n'/ }"
}

x_open() {
    [[ -n $server ]] || x_server
    x_wm
    x_start "$@"
    x_window 30
}

# What the window shows in an area of its client pixels: "r g b" lines, row by row.
x_pixels() { "${probe:?}" pixels "$window" "$@"; }
x_white() {
    local pixels
    pixels=$(x_pixels "$@") || return 1
    grep -c '^255 255 255$' <<<"$pixels" || true
}

# A real press in the middle of a control the probe names: start, or hole K.
x_click() {
    local at
    read -r -a at < <("${probe:?}" place "$@") || fail "the probe does not know the control: $*"
    xdotool mousemove --window "$window" $((at[0] + at[2] / 2)) $((at[1] + at[3] / 2)) click 1
}

# How many of the start button's pixels are the white background, and of how
# many: it is drawn when its face is not white, gone when all of it is.
x_start_white() {
    local at white
    read -r -a at < <("${probe:?}" place start)
    white=$(x_white "${at[@]}") || return 1
    echo "$white $((at[2] * at[3]))"
}
x_button_drawn() {
    local white all
    read -r white all < <(x_start_white) && ((white * 10 < all))
}
x_button_gone() {
    local white all
    read -r white all < <(x_start_white) && ((white == all))
}
# Waits up to $1 seconds for each step.
x_press_start() {
    local wait=$1
    poll "$wait" x_button_drawn || fail "the start button was not drawn within $wait s"
    x_click start
    poll "$wait" x_button_gone || fail "the start button is still seen $wait s after a press"
}

# Presses the squirrel where it shows until $1 presses have each been seen
# to hide it, within $2 seconds. A press that a tick beat is just repeated.
x_hit_squirrel() {
    local want=$1 deadline=$((SECONDS + $2)) hits=0 pressed=false hole
    while ((hits < want)); do
        ((SECONDS < deadline)) || fail "$hits of $want presses on the squirrel hid it within $2 s"
        hole=$("$probe" squirrel "$window") || fail "cannot read the window's pixels"
        if [[ -z $hole ]]; then
            $pressed && hits=$((hits + 1))
            pressed=false
        else
            x_click hole "$hole"
            pressed=true
        fi
        sleep 0.05
    done
}

x_finish() {
    poll "$1" ended "$game" || fail "the program still runs $1 s after $2"
    status=0
    wait "$game" || status=$?
    game=
}

x_play_and_close() {
    x_window 30
    x_press_start 10
    x_hit_squirrel "$1" 20
    "${probe:?}" close "$window"
    x_finish 10 "the window manager closed it"
}

# SIGKILL leaves the socket file behind: it goes, unless a server that took
# the display number since listens there.
x_kill_server() {
    local socket=/tmp/.X11-unix/X${DISPLAY#:}
    kill -KILL "$server"
    wait "$server" 2>/dev/null || true
    grep -q " 00010000 .* @$socket\$" /proc/net/unix || rm -f "$socket"
}
