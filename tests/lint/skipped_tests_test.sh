#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The test command's last lines name every skip, whichever framework printed
# it: a ctest log holding a shell test's, a Qt Test row's and a GoogleTest
# case's skip, beside passes that must not be named.
set -euo pipefail
# shellcheck source=testkit/fail.sh
source "$1/testkit/fail.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/tree/Testing/Temporary"
cat >"$tmp/tree/Testing/Temporary/LastTest.log" <<'LOG'
1/3 Test: packaging_reproducible
SKIP: git is not installed
2/3 Test: window_scale_1.5
PASS   : ScaleTest::initTestCase()
SKIP   : ScaleTest::wholePixels(1.5) only a whole scale maps pixels onto squares
   Loc: [scale_test.cpp(99)]
PASS   : ScaleTest::wholePixels(2)
3/3 Test: rules_RandomSource.Kernel
[ RUN      ] RandomSource.Kernel
random_source_test.cpp:12: Skipped
no getrandom here
[  SKIPPED ] RandomSource.Kernel (0 ms)
[       OK ] RandomSource.Other (0 ms)
[  SKIPPED ] 1 test, listed below:
[  SKIPPED ] RandomSource.Kernel
LOG
report=$("$1/scripts/skipped-tests" 0 "$tmp")
expected="Skipped tests:
  $tmp/tree: packaging_reproducible: git is not installed
  $tmp/tree: window_scale_1.5: ScaleTest::wholePixels(1.5) only a whole scale maps pixels onto squares
  $tmp/tree: rules_RandomSource.Kernel: no getrandom here"
[ "$report" = "$expected" ] || fail "the report reads:
$report"
# A log older than the run is not this run's.
touch -d '2 days ago' "$tmp/tree/Testing/Temporary/LastTest.log"
report=$("$1/scripts/skipped-tests" "$(date -d yesterday +%s)" "$tmp")
[ "$report" = "Skipped tests: none" ] || fail "an old log was reported: $report"
echo "every skip named, old logs left out"
