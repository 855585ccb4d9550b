#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Where XDG_RUNTIME_DIR is unset (a root shell, su, a chroot), the game must
# play and close without a warning and without making a runtime folder.
# Qt looks for one where it falls back to (TMPDIR, else /tmp) and makes it;
# Qt 6.4 does it in QGuiApplication's start itself, to learn whether it runs
# in a Flatpak sandbox. Where Qt alone does it too and the game does no
# more, the test passes with a note naming what Qt does;
# anything more fails.
# Usage: no_runtime_dir_test.sh PROGRAM X11_PROBE BARE_QT
set -euo pipefail

program=$1
probe=$2
bare=$3

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# A private TMPDIR for each holds whatever is made; a session bus that is not
# running keeps libdbus from starting one. Qt alone needs no window
# manager: it only starts.
no_runtime=(env -u XDG_RUNTIME_DIR "DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/run/bus")
mkdir "$tmp/qt-tmp" "$tmp/game-tmp"
x_server
"${clean[@]}" "${no_runtime[@]}" "TMPDIR=$tmp/qt-tmp" "$bare" 2>"$tmp/qt-stderr.log"
qt=$(cat "$tmp/qt-stderr.log"; ls "$tmp/qt-tmp")

x_open "${no_runtime[@]}" "TMPDIR=$tmp/game-tmp" "$program"
x_press_start 10
x_hit_squirrel 1 20
"$probe" close "$window"
x_finish 10 "the window manager closed it"
((status == 0)) || fail "exit status $status after the window manager's close"
done=$(cat "$tmp/game-stderr.log"; ls "$tmp/game-tmp")
[[ -z $done ]] && { echo "PASS: no warning, no runtime folder"; exit 0; }
[[ ${done//game-tmp/qt-tmp} == "$qt" ]] ||
    fail "the game warned or made files beyond what Qt alone does:"$'\n'"$done"
echo "PASS: the game adds nothing to what Qt itself (Qt" \
    "$(pkg-config --modversion Qt6Core 2>/dev/null || echo '?'), QGuiApplication's Flatpak check)" \
    "warns and makes: ${qt//$'\n'/; }"
