#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Starts Orca, then the program once Orca speaks, as a player's desktop has
# the screen reader running before the game. Orca's debug log goes to a
# terminal of its own (script), where Python writes it line by line: every
# SPEECH OUTPUT line is there as soon as Orca has spoken it.
# Usage: orca_session.sh LOG PROGRAM
set -euo pipefail

log=$1
shift
script --quiet --flush --command "orca --debug-file /dev/tty" "$log" </dev/null >/dev/null 2>&1 &
for ((tries = 0; tries < 600; tries++)); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" 2>/dev/null && exec "$@"
    sleep 0.1
done
echo "orca_session: Orca did not speak within 60 s" >&2
exit 1
