#!/usr/bin/env bash
# Builds the Debian package from this source tree as it stands, checks it with
# lintian and its fields, installs it into a root of its own and starts the
# installed game the way its desktop entry says, in an X server of its own.
# The machine's own packages and dpkg database are left as they were.
# Usage: deb_test.sh SOURCE_DIR X11_PROBE
set -euo pipefail
source=$1
probe=$2
id=org.pippanook.Pippanook
# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=package_build.sh
source "$(dirname "${BASH_SOURCE[0]}")/package_build.sh"

for tool in dpkg-buildpackage dh lintian readelf; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done
machine_state() { dpkg-query -W -f='${Status} ${Version}' pippanook 2>&1 || true; }
before=$(machine_state)

# What is on disk, edits included; earlier in-tree package builds stay out.
mkdir "$tmp/src"
tar -C "$source" --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$tmp/src" -xf -
package_build "$tmp/src" || fail "dpkg-buildpackage failed"
debs=("$tmp"/pippanook_[0-9]*.deb)
[[ -f ${debs[0]} && ${#debs[@]} -eq 1 ]] || fail "dpkg-buildpackage made no single pippanook .deb"
deb=${debs[0]}
echo "built ${deb##*/} and $(cd "$tmp" && echo pippanook-dbgsym_*.deb)"

# Every tag counts but the experimental ones: overrides carry their reason.
lintian --pedantic --info --fail-on error,warning,info,pedantic "$tmp"/pippanook_*.changes >"$tmp/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$tmp/lintian.log")"
echo "lintian --pedantic: no tags"

# The library dependencies come from the binary itself: Qt, the C++
# runtime and libc, as dpkg-shlibdeps finds them, and the font next to them.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for need in fonts-liberation2 libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    [[ ", $depends," =~ ", $need"[\ ,] ]] || fail "Depends lacks $need"
done
[[ $(dpkg-deb --field "$deb" Maintainer) != *.invalid\>* ]] || fail "the Maintainer is a placeholder"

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

x_server
x_wm
x_start "$found" "${exec_line[@]:1}"
x_window 30
title=$(xdotool getwindowname "$window")
[[ $title == Pippanook ]] || fail "the window's title is \"$title\", not Pippanook"
# Docks match the window to the desktop entry by its class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ $(xprop -id "$window" WM_CLASS) == *"\"$wm_class\""* ]] ||
    fail "window class is not \"$wm_class\": $(xprop -id "$window" WM_CLASS)"
x_end

[[ $(machine_state) == "$before" ]] || fail "the machine's pippanook package changed: $before -> $(machine_state)"
echo "/usr/games/pippanook from the package showed its window; the machine's packages are as they were"
