#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# What Orca, the screen reader of Debian's desktops, speaks of a round played
# from the X server: Orca and its speech server in a D-Bus session and a PID
# namespace of their own (so that nothing they start outlives the test), the
# sound going to ALSA's null device. Its SPEECH OUTPUT lines are what it said.
# Usage: orca_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2
here=$(dirname "${BASH_SOURCE[0]}")

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$here/../../testkit/x_session.sh"

for tool in orca speech-dispatcher script unshare dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done
[[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] ||
    fail "speech-dispatcher-espeak-ng is not installed; scripts/install-deps test installs it"
# A PID namespace takes root, or else a user namespace of its own to be root in.
namespace=(unshare --pid --fork --mount-proc --kill-child)
if ! "${namespace[@]}" true 2>/dev/null; then
    namespace=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
    if ! "${namespace[@]}" true 2>/dev/null; then
        echo "SKIP: no PID namespace can be made here (unshare --pid needs root or user namespaces)"
        exit 77
    fi
fi

BUTTON="Let the Squirrel-killing BEGIN! push button."
HITS=3

# With no sound card the speech server would block on its first utterance,
# and Orca with it: it plays to ALSA's null device instead.
echo 'pcm.!default { type null }' >"$tmp/home/.asoundrc"
mkdir -p "$tmp/home/.config/speech-dispatcher"
echo 'AudioOutputMethod "alsa"' >"$tmp/home/.config/speech-dispatcher/speechd.conf"

log=$tmp/orca.log
# What Orca said so far, one utterance a line: its time in seconds of the
# day, a tab, and the words. The echo of a key the test types is logged with
# a space before the voice, and left out: it is not the game's.
spoken() {
    sed -nE "s/^([0-9]+):([0-9]+):([0-9.]+) - SPEECH OUTPUT: '(.*)'( voice=[a-z-]+)?\{.*$/\1 \2 \3\t\4/p" "$log" |
        awk -F'\t' '{ split($1, t, " "); printf "%.3f\t%s\n", t[1] * 3600 + t[2] * 60 + t[3], $2 }'
}
words() { spoken | cut -f2; }
said() { words | grep -qxF -- "$1"; }
# The time Orca said $1 (the first time).
said_at() { spoken | awk -F'\t' -v w="$1" '$2 == w { print $1; exit }'; }
wait_for() {
    poll "$2" said "$1" || fail "Orca did not say \"$1\" within $2 s; it said: $(words | paste -sd'|')"
}

x_server
x_wm
x_start "${namespace[@]}" dbus-run-session -- \
    bash "$here/reader_bus.sh" bash "$here/orca_session.sh" "$log" "$program"
x_window 60
wait_for "$BUTTON" 30

x_press_start 10
begun="notification Round started."
count="Squirrels left: 50 label."
wait_for "$count" 10
x_hit_squirrel "$HITS" 30
# "Where am I" (the keypad's Enter) reads the focus in the round: the count as
# it stands, with its heading, and not the hidden button.
counted_twice() { (($(words | grep -cE '^Squirrels left: [0-9]+ label\.$') == 2)); }
xdotool key KP_Enter
poll 10 counted_twice || fail "\"where am I\" did not read the count; Orca said: $(words | paste -sd'|')"
where=$(words | tail -n 1)
result="notification Your % hit is: $((HITS * 2))."
# 51 ticks of a second make the round.
wait_for "$result" 120

expected=("Screen reader on." "Pippanook frame." "$BUTTON" "$begun" "$count" "$where" "$result" "$BUTTON")
enough() { (($(words | wc -l) >= ${#expected[@]})); }
poll 10 enough || true
mapfile -t heard < <(words)
if [[ ${heard[*]} != "${expected[*]}" || ${#heard[@]} != "${#expected[@]}" ]]; then
    fail "Orca said: $(printf '"%s" ' "${heard[@]}"); expected: $(printf '"%s" ' "${expected[@]}")"
fi
# The round's 51 s pass between the two, give or take a slow machine's delays;
# across midnight the day's seconds start again.
round=$(awk -v a="$(said_at "$begun")" -v b="$(said_at "$result")" \
    'BEGIN { d = b - a; if (d < 0) d += 86400; printf "%.1f", d }')
awk -v d="$round" 'BEGIN { exit !(d >= 45 && d <= 100) }' ||
    fail "the result came $round s after the round's start, not about 51 s"
printf 'Orca said: %s\n' "${heard[@]}"
echo "the result came $round s after the start"
echo "PASS"
