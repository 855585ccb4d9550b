# Sourced by the tests that run X clients in an X server of their own: starts
# Xvfb, openbox and the program under test with nothing of the caller's
# desktop, and stops whatever still runs when the test ends, however it ends.
#
#   x_server                  Xvfb on a free display; sets DISPLAY and `clean`
#   x_wm                      openbox, once it has finished starting
#   x_start CMD...            CMD in the background, in the clean environment;
#                             sets `game`; stdout to $tmp/game.log, stderr to
#                             $tmp/game-stderr.log
#   x_window SECONDS          waits for the one window openbox manages; sets `window`
#   x_press_start SECONDS     a real press on the start button, until it is gone
#   x_hit_squirrel N SECONDS  real presses on the squirrel until N have hidden it
#   x_finish SECONDS WHY      waits for `game` to end after WHY; sets `status`
#   x_kill_server             kills Xvfb as a crash would, and clears its leftovers
#   x_end                     stops everything started, ready for another session
# The functions that look at pixels need `probe` set to x11_probe.
# shellcheck shell=bash

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb openbox xprop xwininfo xdotool; do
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

stop() {
    if running "$1"; then
        kill "$1" 2>/dev/null || true
        poll 5 ended "$1" || kill -KILL "$1" 2>/dev/null || true
    fi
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
mkdir -m 700 "$tmp/home" "$tmp/run"
x_env=(env -i '--default-signal=INT,QUIT' "PATH=$PATH" "HOME=$tmp/home" "XDG_RUNTIME_DIR=$tmp/run" "LANG=C.UTF-8")
clean=("${x_env[@]}")

# Xvfb picks a free display and writes its number once it accepts clients.
# Without -noreset it resets whenever its last client leaves, and turns away
# whoever connects meanwhile: openbox, right after one of the probes.
x_server() {
    local display
    rm -f "$tmp/displayfd"
    mkfifo "$tmp/displayfd"
    "${x_env[@]}" Xvfb -displayfd 3 -screen 0 640x480x24 -dpi 96 -nolisten tcp -noreset \
        3>"$tmp/displayfd" >>"$tmp/xvfb.log" 2>&1 &
    server=$!
    started+=("$server")
    exec 4<"$tmp/displayfd"
    read -r -t 20 -u 4 display || fail "Xvfb did not start"
    exec 4<&-
    export DISPLAY=:$display
    echo "X display $DISPLAY"
    clean=("${x_env[@]}" "DISPLAY=$DISPLAY")
}

# Openbox names its check window early in starting up and gives it the input
# focus last, so a window made after this meets a window manager that runs.
x_wm_ready() {
    local check focus
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*$') &&
        focus=$(xdotool getwindowfocus 2>/dev/null) && ((focus == check))
}
x_wm() {
    "${clean[@]}" openbox --sm-disable >>"$tmp/openbox.log" 2>&1 &
    started+=($!)
    poll 20 x_wm_ready || fail "openbox did not finish starting"
}

x_start() {
    "${clean[@]}" "$@" >"$tmp/game.log" 2>"$tmp/game-stderr.log" &
    game=$!
}

# The window is the one client openbox manages, once it is on screen.
x_clients() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' || true; }
x_shown() {
    running "$game" || fail "the program ended before showing its window"
    local list
    list=$(x_clients)
    [[ -n $list ]] && xwininfo -id "${list%%$'\n'*}" 2>/dev/null | grep -q 'Map State: IsViewable'
}
x_window() {
    poll "$1" x_shown || fail "no window managed by openbox within $1 s"
    window=$(x_clients)
    [[ $window != *$'\n'* ]] || fail "more than one top-level window: ${window//$'\n'/ }"
}

# What the window shows in an area of its client pixels: "r g b" lines, row by row.
x_pixels() { "${probe:?}" pixels "$window" "$@"; }
x_white() {
    local pixels
    pixels=$(x_pixels "$@") || return 1
    grep -c '^255 255 255$' <<<"$pixels" || true
}

# The start button, and the white background to its right.
x_button=(3 120 112 34)
x_beside=(118 120 50 34)
x_button_drawn() {
    local background face
    background=$(x_white "${x_beside[@]}") && ((background == x_beside[2] * x_beside[3])) &&
        face=$(x_white "${x_button[@]}") && ((face * 10 < x_button[2] * x_button[3]))
}
x_button_gone() {
    local face
    face=$(x_white "${x_button[@]}") && ((face == x_button[2] * x_button[3]))
}
# The holes' field, as it looks with no squirrel; x_press_start keeps it.
x_field=(0 0 123 120)
# Waits up to $1 seconds for each step.
x_press_start() {
    local wait=$1
    poll "$wait" x_button_drawn || fail "the start button was not drawn within $wait s"
    x_pixels "${x_field[@]}" >"$tmp/field" || fail "cannot read the window's pixels"
    xdotool mousemove --window "$window" $((x_button[0] + x_button[2] / 2)) $((x_button[1] + x_button[3] / 2)) click 1
    poll "$wait" x_button_gone || fail "the start button is still seen $wait s after a press"
}

# Prints the hole (1..9) where the squirrel shows: the one whose pixels
# changed from the field without it. Holes are 32x33 at 6, 45 and 84.
x_squirrel() {
    x_pixels "${x_field[@]}" | paste -d ' ' "$tmp/field" - | awk -v width="${x_field[2]}" '
        $1 != $4 || $2 != $5 || $3 != $6 {
            x = (NR - 1) % width - 6; y = int((NR - 1) / width) - 6
            if (x >= 0 && y >= 0 && x % 39 < 32 && y % 39 < 33) changed[int(y / 39) * 3 + int(x / 39) + 1]++
        }
        END { for (hole in changed) if (changed[hole] > 500 && changed[hole] > most) { most = changed[hole]; at = hole }
              if (at) print at }'
}

# Presses the squirrel where it shows until $1 presses have each been seen
# to hide it, within $2 seconds. A press that a tick beat is just repeated.
x_hit_squirrel() {
    local want=$1 deadline=$((SECONDS + $2)) hits=0 pressed=false hole
    while ((hits < want)); do
        ((SECONDS < deadline)) || fail "$hits of $want presses on the squirrel hid it within $2 s"
        hole=$(x_squirrel) || fail "cannot read the window's pixels"
        if [[ -z $hole ]]; then
            $pressed && hits=$((hits + 1))
            pressed=false
        else
            # The middle of the hole: 6 + 39 per column or row, and half of 36.
            xdotool mousemove --window "$window" $((24 + 39 * ((hole - 1) % 3))) $((24 + 39 * ((hole - 1) / 3))) click 1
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

# SIGKILL leaves the socket file behind: it goes, unless a server that took
# the display number since listens there.
x_kill_server() {
    local socket=/tmp/.X11-unix/X${DISPLAY#:}
    kill -KILL "$server"
    wait "$server" 2>/dev/null || true
    grep -q " 00010000 .* @$socket\$" /proc/net/unix || rm -f "$socket"
}
