#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Builds the Debian package twice from the same commit, in two fresh clones
# at different paths, with its time taken from the commit, and checks that
# the two come out byte for byte the same.
# Usage: reproducible_test.sh SOURCE_DIR
set -euo pipefail
source=$1
# shellcheck source-path=SCRIPTDIR source=package_build.sh
source "$(dirname "${BASH_SOURCE[0]}")/package_build.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if ! command -v git >/dev/null; then
    echo "SKIP: git is not installed, so there is no commit to build twice"
    exit 77
fi
if ! commit=$(git -C "$source" rev-parse --verify -q HEAD 2>/dev/null); then
    echo "SKIP: the sources are not a git checkout, so there is no commit to build twice"
    exit 77
fi
for tool in dpkg-buildpackage dh; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-reproducible.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
for build in first second; do
    mkdir "$tmp/$build"
    git clone -q --no-hardlinks "$source" "$tmp/$build/pippanook"
    git -C "$tmp/$build/pippanook" checkout -q --detach "$commit"
    package_build "$tmp/$build/pippanook" || {
        tail -n 50 "$tmp/$build/pippanook.log" >&2
        fail "dpkg-buildpackage failed in the $build clone"
    }
done

debs=$(cd "$tmp/first" && echo *.deb)
[[ $debs == *pippanook_* && $debs == *pippanook-dbgsym_* ]] || fail "the build made no .deb pair: $debs"
for deb in $debs; do
    cmp "$tmp/first/$deb" "$tmp/second/$deb" || fail "$deb differs between two builds of ${commit:0:12}"
done
echo "built ${commit:0:12} twice: $debs byte for byte the same"
