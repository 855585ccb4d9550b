#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Reads the built executable and checks the hardening its build asked for.
set -u
exe=$1
failed=0
check() { # description, command...
    local what=$1; shift
    if "$@" >/dev/null 2>&1; then echo "ok: $what"; else echo "MISSING: $what"; failed=1; fi
}
check "position-independent executable" bash -c "readelf -hW '$exe' | grep -q 'Type:.*DYN'"
check "PIE flag" bash -c "readelf -dW '$exe' | grep -q 'FLAGS_1.*PIE'"
check "read-only relocations (GNU_RELRO)" bash -c "readelf -lW '$exe' | grep -q GNU_RELRO"
check "immediate binding (BIND_NOW)" bash -c "readelf -dW '$exe' | grep -qE 'BIND_NOW|FLAGS_1.*NOW'"
check "stack protector (__stack_chk_fail)" bash -c "readelf -sW --dyn-syms '$exe' | grep -q __stack_chk_fail"
check "_FORTIFY_SOURCE (checked libc calls)" bash -c "readelf -sW --dyn-syms '$exe' | grep -qE '__[a-z]+_chk@'"
check "no executable stack" bash -c "readelf -lW '$exe' | grep GNU_STACK | grep -qv 'RWE'"
exit $failed
