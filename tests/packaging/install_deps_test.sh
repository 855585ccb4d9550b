#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# scripts/install-deps waits while another package manager holds apt's locks,
# says once what it waits for, and goes on once they are let go. A process
# holds them the way apt does (fcntl): first the lists' lock, which update
# takes, and dpkg's, then dpkg's alone. apt works on a world of its own here
# (APT_CONFIG): a copy of the machine's package list without one package of
# the build group, and a local archive with a stand-in for it. apt goes as
# far as calling dpkg and prints that call instead (Debug::pkgDPkgPM), so the
# machine's packages, lists and logs stay as they were.
# Usage: install_deps_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
# shellcheck source-path=SCRIPTDIR source=../../testkit/fail.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/fail.sh"

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: install-deps asks sudo for apt as any other user, and sudo may ask for a password"
    exit 77
fi
for tool in python3 dpkg-deb dpkg-scanpackages lslocks setsid pgrep; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

package=fonts-liberation2
machine_state() { dpkg-query -W -f='${Status} ${Version}' "$package" 2>&1 || true; }
before=$(machine_state)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-install-deps.XXXXXX")
holder=''
installer=''
end() {
    # install-deps leads a session of its own, with the apt it runs.
    [[ -z $installer ]] || kill -- "-$installer" 2>/dev/null || true
    [[ -z $holder ]] || kill "$holder" 2>/dev/null || true
    wait
    rm -rf "$tmp"
}
trap end EXIT

mkdir -p "$tmp"/{admin/info,admin/updates,state/lists/partial,cache/archives/partial,log,empty,archive}
awk -v RS= -v ORS='\n\n' -v name="$package" 'index($0, "Package: " name "\n") != 1' /var/lib/dpkg/status \
    >"$tmp/admin/status"
mkdir -p "$tmp/stand-in/DEBIAN"
cat >"$tmp/stand-in/DEBIAN/control" <<CONTROL
Package: $package
Version: $(dpkg-query -W -f='${Version}' "$package" 2>/dev/null || echo 1)
Architecture: all
Maintainer: Pippanook developers <developers@pippanook.org>
Description: stand-in for the install-deps test
CONTROL
dpkg-deb --build "$tmp/stand-in" "$tmp/archive/$package.deb" >/dev/null
(cd "$tmp/archive" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
echo "deb [trusted=yes] file:$tmp/archive ./" >"$tmp/sources.list"
# Read first, so that no file of /etc/apt adds its settings or hooks.
cat >"$tmp/apt.conf" <<CONF
Dir::Etc::Parts "$tmp/empty";
Dir::Etc::Main "$tmp/empty/none";
Dir::Etc::SourceList "$tmp/sources.list";
Dir::Etc::SourceParts "$tmp/empty";
Dir::Etc::Preferences "$tmp/empty/none";
Dir::Etc::PreferencesParts "$tmp/empty";
Dir::State "$tmp/state";
Dir::State::status "$tmp/admin/status";
Dir::Cache "$tmp/cache";
Dir::Log "$tmp/log";
Debug::pkgDPkgPM "true";
APT::Sandbox::User "root";
CONF

# Holds each lock named on its command line as apt does, and lets go of one
# for each of its names read from its input; of all at its end.
mkfifo "$tmp/holder.in"
python3 -c '
import fcntl, os, sys
held = {}
for name in sys.argv[1:]:
    held[name] = os.open(name, os.O_RDWR | os.O_CREAT, 0o640)
    fcntl.lockf(held[name], fcntl.LOCK_EX | fcntl.LOCK_NB)
print("held", flush=True)
for line in sys.stdin:
    fcntl.lockf(held[line.strip()], fcntl.LOCK_UN)
' "$tmp/state/lists/lock" "$tmp/admin/lock-frontend" <"$tmp/holder.in" >"$tmp/holder.out" 2>&1 &
holder=$!
exec 3>"$tmp/holder.in"

# Waits for a condition while install-deps runs (and the holder, when asked).
wait_for() {
    local what=$1
    shift
    until "$@"; do
        kill -0 "$installer" 2>/dev/null || fail "install-deps ended before $what: $(cat "$tmp/out")"
        sleep 0.1
    done
}
until grep -qx held "$tmp/holder.out"; do
    kill -0 "$holder" 2>/dev/null || fail "could not hold the locks: $(cat "$tmp/holder.out")"
    sleep 0.1
done

: >"$tmp/out"
TMPDIR=$tmp APT_CONFIG=$tmp/apt.conf setsid "$source_dir/scripts/install-deps" build >"$tmp/out" 2>&1 &
installer=$!
waiting="install-deps: waiting up to [0-9]+ s for python3 \(process $holder\) to let go of the package manager's lock"
wait_for "saying what it waits for" grep -Eqx "$waiting" "$tmp/out"
echo lists-lock >&3
# Update went on; the install's apt now waits for dpkg's lock.
wait_for "apt-get install ran" pgrep -s "$installer" -f 'apt-get .* install ' >/dev/null
echo "install-deps waits: $(grep -Ex "$waiting" "$tmp/out")"
exec 3>&-
status=0
wait "$installer" || status=$?
installer=''
output=$(cat "$tmp/out")
((status == 0)) || fail "install-deps: status $status once the locks were let go: $output"
[[ $(grep -Ecx "$waiting" <<<"$output") == 1 ]] || fail "install-deps did not say once what it waits for: $output"
[[ $output == *"install-deps: build: installing $package"* ]] ||
    fail "install-deps installs more than the stand-in; does the machine lack some of the build group? $output"
grep -q "^/usr/bin/dpkg .* --unpack .*/$package.deb" "$tmp/pippanook-install-deps.log" ||
    fail "apt did not go as far as calling dpkg: $(cat "$tmp/pippanook-install-deps.log")"
[[ $(machine_state) == "$before" ]] || fail "the machine's $package changed: $before -> $(machine_state)"
echo "install-deps went on once the locks were let go, as far as calling dpkg"
