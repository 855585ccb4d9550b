#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Checks the Debian package that package_build.sh made from this source tree:
# lintian on the source and the binary packages, their fields, the tests the
# build ran; then installs it into a root of its own and starts the installed
# game the way its desktop entry says, in an X server of its own. The
# machine's own packages and dpkg database are left as they were.
# Usage: deb_test.sh PACKAGE_DIR X11_PROBE
set -euo pipefail
built=$1
probe=$2
id=org.pippanook.pippanook
# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

for tool in lintian readelf; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done
machine_state() { dpkg-query -W -f='${Status} ${Version}' pippanook 2>&1 || true; }
before=$(machine_state)

debs=("$built"/pippanook_[0-9]*.deb)
[[ -f ${debs[0]} && ${#debs[@]} -eq 1 ]] || fail "the package build made no single pippanook .deb in $built"
deb=${debs[0]}
dsc=("$built"/pippanook_[0-9]*.dsc)
[[ -f ${dsc[0]} ]] || fail "the package build made no source package"

# Source and binaries: lintian has nothing to say, not even an
# informational, pedantic or experimental tag (only its note on running as
# root).
lintian --pedantic --info --display-experimental --fail-on error,warning,info,pedantic,experimental \
    "$built"/pippanook_*.changes >"$tmp/lintian.log" 2>&1 || fail "lintian: $(cat "$tmp/lintian.log")"
tags=$(grep -v '^running with root privileges is not recommended!$' "$tmp/lintian.log" || true)
[[ -z $tags ]] || fail "lintian says: $tags"
echo "lintian --pedantic -I -E on ${dsc[0]##*/} and ${deb##*/}: no tags"

# The build ran the rules' tests and the validators of the desktop entry and
# the metainfo, and built none of the test kit.
log=$built/pippanook.log
for test in packaging_desktop_entry packaging_metainfo; do
    grep -Eq "Test +#[0-9]+: $test \.+ +Passed" "$log" || fail "the package's build did not pass $test"
done
rules=$(sed -n 's/^rules *= .*(\([0-9]*\) tests)$/\1/p' "$log")
((${rules:-0} > 0)) || fail "the package's build ran none of the rules' tests"
summary=$(grep '^100% tests passed, 0 tests failed out of' "$log") || fail "the package's build did not pass all its tests"
! find "$built/pippanook" -name 'libform1_driver.a' | grep -q . || fail "the package's build built the test kit"
echo "the package's build: $summary, $rules of them the rules'"

# The library dependencies come from the binary itself: Qt, the C++
# runtime and libc, as dpkg-shlibdeps finds them, and the font next to them.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for need in fonts-liberation2 libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    [[ ", $depends," =~ ", $need"[\ ,] ]] || fail "Depends lacks $need"
done
[[ $(dpkg-deb --field "$deb" Maintainer) != *.invalid\>* ]] || fail "the Maintainer is a placeholder"
# Without an X server, Qt needs its Wayland plugin.
[[ ", $(dpkg-deb --field "$deb" Recommends)," == *", qt6-wayland,"* ]] || fail "the package does not recommend qt6-wayland"
# No address the project does not hold.
[[ -z $(dpkg-deb --field "$deb" Homepage) ]] || fail "the package names a Homepage"
! grep -q '^Homepage:' "${dsc[0]}" || fail "the source package names a Homepage"

# A root of our own, with a copy of this machine's package list: dpkg checks
# Depends and file clashes as in a real install, runs as root or not, and
# never writes to the machine's database (a chroot would need root).
root=$tmp/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
awk -v RS= -v ORS='\n\n' '!/^Package: pippanook(-dbgsym)?\n/' /var/lib/dpkg/status >"$admin/status"
find /var/lib/dpkg/info -name '*.list' ! -name 'pippanook*' -exec cp -t "$admin/info" {} +
dpkg --root="$root" --force-not-root --log=/dev/null --install "$deb" >"$tmp/dpkg.log" 2>&1 ||
    fail "dpkg could not install the package over this machine's packages"
game=$root/usr/games/pippanook
[[ -x $game ]] || fail "the package put no program in /usr/games"
readelf -S "$game" >"$tmp/sections"
grep -q '\.gnu_debuglink' "$tmp/sections" || fail "the program does not point to separate debug symbols"
! grep -q '\.comment' "$tmp/sections" || fail "the program keeps its .comment section"

# What a desktop runs: the Exec line of the installed entry, looked up in
# Debian's PATH for users, in the root.
entry=$root/usr/share/applications/$id.desktop
[[ -f $entry ]] || fail "the package put no desktop entry in place"
read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "$entry")"
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
found=$(PATH=$root${user_path//:/:$root} type -P "${exec_line[0]}") ||
    fail "Exec=${exec_line[*]} is on no directory of the users' PATH"
[[ $found == "$game" ]] || fail "Exec=${exec_line[*]} starts ${found#"$root"}, not /usr/games/pippanook"

x_open "$found" "${exec_line[@]:1}"
title=$(xdotool getwindowname "$window")
[[ $title == Pippanook ]] || fail "the window's title is \"$title\", not Pippanook"
# Docks match the window to the desktop entry by its class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ $(xprop -id "$window" WM_CLASS) == *"\"$wm_class\""* ]] ||
    fail "window class is not \"$wm_class\": $(xprop -id "$window" WM_CLASS)"
x_end

[[ $(machine_state) == "$before" ]] || fail "the machine's pippanook package changed: $before -> $(machine_state)"
echo "/usr/games/pippanook from the package showed its window; the machine's packages are as they were"
