#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Reads the game as a screen reader does: over the AT-SPI accessibility bus
# of a D-Bus session of its own, with the game in an X server of its own.
# Usage: screen_reader_test.sh ACCESSIBLE_GAME
set -euo pipefail

program=$1
client=$(dirname "${BASH_SOURCE[0]}")/screen_reader_client.py
# The client needs Debian's Python, where the bindings of the bus are installed.
python=/usr/bin/python3

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

for tool in dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher "$python"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    fail "the Atspi bindings are not installed; scripts/install-deps test installs them"

x_server
# The client listens, then starts the game.
x_start dbus-run-session -- bash "$(dirname "${BASH_SOURCE[0]}")/reader_bus.sh" "$python" "$client" "$program"
x_finish 60 "the client read the game"
[[ $status == 0 ]] || fail "the screen reader's client did not read it all (status $status)"
cat "$tmp/game.log"
echo "PASS"
