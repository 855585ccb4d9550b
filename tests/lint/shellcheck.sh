#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Every shell script of ours passes shellcheck, each checked with what it
# sources, from the top of the tree as the directives in the scripts expect.
set -euo pipefail
cd "$1"
mapfile -t candidates < <(find . \( -name .git -o -name build -o -name 'obj-*' -o -path ./debian/pippanook \) -prune \
    -o -type f ! -name '*.py' ! -name '*.cpp' ! -name '*.h' -print | sort)
files=()
for file in "${candidates[@]}"; do
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -Eq '^#!.*\b(ba)?sh\b'; then
        files+=("${file#./}")
    fi
done
((${#files[@]} > 0)) || {
    echo "no shell scripts found under $1" >&2
    exit 1
}
shellcheck -x "${files[@]}"
echo "${#files[@]} scripts checked"
