#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Reads the built executable and checks the hardening its build asked for.
# Usage: hardening.sh PROGRAM
set -euo pipefail
exe=$1
failed=0

# check DESCRIPTION PATTERN READELF_OPTION...: what readelf reports of the
# program with those options has a line matching the extended PATTERN.
check() {
    local what=$1 pattern=$2 report
    shift 2
    report=$(readelf -W "$@" "$exe") || report=
    if grep -qE -- "$pattern" <<<"$report"; then
        echo "ok: $what"
    else
        echo "MISSING: $what"
        failed=1
    fi
}

check "position-independent executable" 'Type:.*DYN' -h
check "PIE flag" 'FLAGS_1.*PIE' -d
check "read-only relocations (GNU_RELRO)" 'GNU_RELRO' -l
check "immediate binding (BIND_NOW)" 'BIND_NOW|FLAGS_1.*NOW' -d
check "stack protector (__stack_chk_fail)" '__stack_chk_fail' -s --dyn-syms
check "_FORTIFY_SOURCE (checked libc calls)" '__[a-z]+_chk@' -s --dyn-syms
# Flags RW, not RWE, then the alignment.
check "no executable stack" 'GNU_STACK.* RW +0x' -l
exit $failed
