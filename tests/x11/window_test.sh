#!/usr/bin/env bash
# Runs the game in an X server of its own under openbox and checks, with
# plain X tools, what the window manager and the player get: title, size,
# frame hints, taskbar state, a real press on the start button and a close
# by the window manager in the middle of a round.
# Usage: window_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb openbox xprop xwininfo xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

# Processes this run started, stopped on any exit: the game first, then the
# others in reverse order.
game=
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

stop() {
    if running "$1"; then
        kill "$1" 2>/dev/null || true
        poll 5 ended "$1" || kill -KILL "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}

cleanup() {
    local status=$? i log
    set +e
    # A second signal must not cut the cleanup short.
    trap '' INT TERM HUP
    trap - EXIT
    [[ -n $game ]] && stop "$game"
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        stop "${started[i]}"
    done
    if ((status != 0)); then
        for log in "$tmp"/*.log; do
            [[ -s $log ]] && { echo "--- ${log##*/}"; cat "$log"; } >&2
        done
    fi
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Nothing from the caller's desktop may reach the X clients: no scaling,
# theme, Wayland socket, session bus or user configuration.
mkdir -m 700 "$tmp/home" "$tmp/run"
clean=(env -i "PATH=$PATH" "HOME=$tmp/home" "XDG_RUNTIME_DIR=$tmp/run" "LANG=C.UTF-8")

# Xvfb picks a free display and writes its number once it accepts clients.
# Without -noreset it resets whenever its last client leaves, and turns away
# whoever connects meanwhile: openbox, right after one of the probes below.
mkfifo "$tmp/displayfd"
"${clean[@]}" Xvfb -displayfd 3 -screen 0 640x480x24 -dpi 96 -nolisten tcp -noreset \
    3>"$tmp/displayfd" >"$tmp/xvfb.log" 2>&1 &
started+=($!)
exec 4<"$tmp/displayfd"
read -r -t 20 -u 4 display || fail "Xvfb did not start"
exec 4<&-
export DISPLAY=:$display
echo "X display $DISPLAY"
clean+=("DISPLAY=$DISPLAY")

"${clean[@]}" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
started+=($!)
# Openbox names its check window early in starting up and gives it the input
# focus last, so the game's window meets a window manager that is running.
wm_ready() {
    local check focus
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*$') &&
        focus=$(xdotool getwindowfocus 2>/dev/null) && ((focus == check))
}
poll 20 wm_ready || fail "openbox did not finish starting"

"${clean[@]}" "$program" >"$tmp/pippanook.log" 2>&1 &
game=$!

# The window is the one client openbox manages, once it is on screen.
clients() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' || true; }
shown() {
    running "$game" || fail "the program ended before showing its window"
    local list
    list=$(clients)
    [[ -n $list ]] && xwininfo -id "${list%%$'\n'*}" 2>/dev/null | grep -q 'Map State: IsViewable'
}
poll 30 shown || fail "no window managed by openbox within 30 s"
window=$(clients)
[[ $window != *$'\n'* ]] || fail "more than one top-level window: ${window//$'\n'/ }"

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
[[ -n ${functions-} ]] || fail "no _MOTIF_WM_HINTS: $motif"
((flags & 1)) || fail "_MOTIF_WM_HINTS names no functions: $motif"
# ALL 1 (would invert the rest), MINIMIZE 8, MAXIMIZE 16, CLOSE 32
((functions & (1 | 8 | 16))) && fail "window manager may minimize or maximize: $motif"
((functions & 32)) || fail "window manager may not close: $motif"
# ALL 1, MINIMIZE 32, MAXIMIZE 64
((flags & 2)) && ((decorations & (1 | 32 | 64))) && fail "frame shows minimize or maximize boxes: $motif"

# Openbox reads the window's states only when it takes the window on, and
# rewrites them from what it knows at every change: so make one, and the
# taskbar state shows only if the program set it before mapping.
has_state() { xprop -id "$window" _NET_WM_STATE | grep -qw "$1"; }
"$probe" state "$window" add _NET_WM_STATE_ABOVE
poll 5 has_state _NET_WM_STATE_ABOVE || fail "openbox did not take a state change"
state=$(xprop -id "$window" _NET_WM_STATE)
grep -qw _NET_WM_STATE_SKIP_TASKBAR <<<"$state" || fail "not kept off the taskbar: $state"

# The start button, and the white background to its right, in the client area.
button=(3 120 112 34)
beside=(118 120 50 34)
white() {
    local pixels
    pixels=$("$probe" pixels "$window" "$@") || return 1
    grep -c '^255 255 255$' <<<"$pixels" || true
}
area=$((button[2] * button[3]))
drawn() {
    local background face
    background=$(white "${beside[@]}") && ((background == beside[2] * beside[3])) &&
        face=$(white "${button[@]}") && ((face * 10 < area))
}
poll 10 drawn || fail "the start button was not drawn: $(white "${button[@]}") of $area pixels white"

xdotool mousemove --window "$window" $((button[0] + button[2] / 2)) $((button[1] + button[3] / 2)) click 1
hidden() {
    local face
    face=$(white "${button[@]}") && ((face == area))
}
poll 5 hidden || fail "the start button is still seen after a press: $(white "${button[@]}") of $area pixels white"

# The round has begun; the window manager's close must end the program cleanly.
running "$game" || fail "the program ended after the press"
"$probe" close "$window"
poll 5 ended "$game" || fail "the program still runs 5 s after the window manager closed it"
status=0
wait "$game" || status=$?
game=
[[ $status == 0 ]] || fail "the program exited with status $status after the window manager closed it"
echo "PASS"
