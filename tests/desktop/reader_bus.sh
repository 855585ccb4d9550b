#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Announces a screen reader on the accessibility bus of the D-Bus session it
# runs in, as a desktop does while one runs, so that programs turn their side
# of the bus on; then runs the command.
# Usage: dbus-run-session -- bash reader_bus.sh COMMAND...
set -euo pipefail

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
exec "$@"
