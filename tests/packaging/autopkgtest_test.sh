#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Runs the package's autopkgtest (debian/tests) as Debian's CI would: on a
# fresh minimal root of this machine's Debian release, made here from the
# Debian mirrors apt already uses, into which autopkgtest installs the
# package with what it depends on. Root, its mounts and every process in it
# live in namespaces of their own, so all goes when the test ends; the
# machine's own packages stay as they were.
# Usage: autopkgtest_test.sh PACKAGE_DIR
set -euo pipefail
built=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: making the testbed (mmdebstrap, chroot) needs root"
    exit 77
fi
for tool in autopkgtest mmdebstrap unshare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done
debs=("$built"/pippanook_[0-9]*.deb)
[[ -f ${debs[0]} && -d $built/pippanook/debian/tests ]] || fail "no package with its tests in $built"

# This machine's release, from the mirrors apt uses for it.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[[ -n $codename ]] || fail "/etc/os-release names no release"
mapfile -t sources < <(apt-cache policy | awk -v release="$codename" '
    $1 ~ /^[0-9]+$/ && $2 ~ /:\/\// { uri = $2; split($3, suite, "/"); next }
    $1 == "release" && uri != "" {
        if ($2 ~ /(^|,)o=Debian(,|$)/ && $2 ~ ("(^|,)n=" release "(-[a-z]+)?(,|$)"))
            print "deb " uri " " suite[1] " " suite[2]
        uri = ""
    }' | sort -u)
((${#sources[@]} > 0)) || fail "apt knows no Debian mirror for $codename (apt-get update?)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-autopkgtest.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# The namespaces end with the script run in them, however it ends.
cat >"$tmp/run.sh" <<'SCRIPT'
set -euo pipefail
tmp=$1 deb=$2 tree=$3 release=$4
shift 4
# apt-utils: autopkgtest indexes the package with it; the lists: it reads them.
mmdebstrap --quiet --variant=apt --include=apt-utils --skip=cleanup/apt/lists \
    "$release" "$tmp/testbed" "$@" >"$tmp/mmdebstrap.log" 2>&1 ||
    { tail -n 20 "$tmp/mmdebstrap.log"; echo "mmdebstrap could not make the testbed"; exit 1; }
mount --rbind /dev "$tmp/testbed/dev"
mount -t proc proc "$tmp/testbed/proc"
cp /etc/resolv.conf "$tmp/testbed/etc/resolv.conf"
status=0
autopkgtest --summary-file="$tmp/summary" "$deb" "$tree" -- chroot "$tmp/testbed" >"$tmp/autopkgtest.log" 2>&1 ||
    status=$?
exit "$status"
SCRIPT
status=0
unshare --mount --propagation private --pid --fork --kill-child \
    bash "$tmp/run.sh" "$tmp" "${debs[0]}" "$built/pippanook" "$codename" "${sources[@]}" || status=$?
if ((status != 0)); then
    [[ -f $tmp/autopkgtest.log ]] && tail -n 40 "$tmp/autopkgtest.log" >&2
    fail "autopkgtest ended with status $status (4: a test failed, 16: the testbed failed)"
fi
! findmnt -rn -o TARGET | grep -qF "$tmp" || fail "mounts of the testbed outlived it"
sed -n '/test smoke: \[-/,/test smoke: -*\]/p' "$tmp/autopkgtest.log"
grep -Eq '^smoke +PASS$' "$tmp/summary" || fail "the summary is not a pass: $(cat "$tmp/summary")"
echo "autopkgtest on a fresh $codename root: $(tr -s ' \n' '  ' <"$tmp/summary")"
