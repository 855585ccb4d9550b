# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The tests' one way to give up: why, on one line of stderr, and status 1.
# Sourced by the kit's sessions and by tests that need no session.
# shellcheck shell=bash

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
