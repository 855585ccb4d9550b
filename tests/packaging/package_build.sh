# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Sourced by the package tests: builds the Debian package the way README.md
# and docs/packaging.md do, with Debian's own tools, in a copy of the sources: the source package
# and the binary ones land beside the copy, the build's log in COPY.log.
#   package_build COPY
# Run as a script, it copies the tree as it stands, edits included, into
# OUT_DIR/pippanook and builds there, for the tests that check the result.
#   package_build.sh SOURCE_DIR OUT_DIR
# shellcheck shell=bash

package_build() {
    (cd "$1" && dpkg-buildpackage -us -uc) >"$1.log" 2>&1
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -euo pipefail
    source=$1
    out=$2
    for tool in dpkg-buildpackage dh; do
        command -v "$tool" >/dev/null || {
            echo "FAIL: $tool is not installed; scripts/install-deps test installs it" >&2
            exit 1
        }
    done
    rm -rf "$out"
    mkdir -p "$out/pippanook"
    # What .gitignore leaves out stays out: earlier builds, in-tree ones too.
    tar -C "$source" --exclude=./.git --exclude=./build --exclude='./obj-*' --exclude=./debian/.debhelper \
        --exclude=./debian/debhelper-build-stamp --exclude=./debian/files --exclude=./debian/pippanook \
        --exclude='./debian/*.substvars' --exclude='./debian/*.debhelper.log' -cf - . | tar -C "$out/pippanook" -xf -
    package_build "$out/pippanook" || {
        tail -n 50 "$out/pippanook.log" >&2
        echo "FAIL: dpkg-buildpackage failed; its log is $out/pippanook.log" >&2
        exit 1
    }
    echo "built $(cd "$out" && echo *.dsc *.deb)"
fi
