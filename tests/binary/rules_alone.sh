#!/usr/bin/env bash
# The rules and their tests build and pass with Qt out of reach: they include
# no toolkit header and link nothing but the standard library and GoogleTest.
set -euo pipefail
source_dir=$1
build=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-rules.XXXXXX")
trap 'rm -rf "$build"' EXIT
cmake --no-warn-unused-cli -S "$source_dir" -B "$build" -G Ninja -DPIPPANOOK_WINDOW=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >/dev/null
cmake --build "$build" >/dev/null
if grep -rlE 'Qt6|qt6' "$build/rules/CMakeFiles" "$build/build.ninja" >/dev/null; then
    echo "the rules' build mentions Qt" >&2
    exit 1
fi
"$build/tests/rules_tests" --gtest_brief=1
