#!/usr/bin/env bash
# Builds the Debian package from this build, installs it into this machine,
# starts the installed game the way its desktop entry says in an X server of
# its own, waits for its window, then stops it and removes the package.
# Needs root; skips (status 77) without.
# Usage: deb_test.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
id=org.pippanook.Pippanook

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: installing the package into this machine needs root"
    exit 77
fi
for tool in dpkg-shlibdeps apt-get Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-deb.XXXXXX")
installed=
game=
xvfb=

stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    local status=$? log
    set +e
    trap - EXIT INT TERM HUP
    [[ -n $game ]] && stop "$game"
    [[ -n $xvfb ]] && stop "$xvfb"
    [[ -n $installed ]] && { dpkg --purge pippanook >"$tmp/purge.log" 2>&1 || status=1; }
    if ((status != 0 && status != 77)); then
        for log in "$tmp"/*.log; do
            [[ -s $log ]] && { echo "--- ${log##*/}"; cat "$log"; } >&2
        done
    fi
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 || fail "cpack failed"
debs=("$tmp"/package/pippanook_*.deb)
if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then
    fail "cpack made no single pippanook .deb"
fi
deb=${debs[0]}
echo "built ${deb##*/}"

# The library dependencies must come from the binary itself: Qt, the C++
# runtime and libc, as dpkg-shlibdeps finds them, and the font next to them.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for need in fonts-liberation2 libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    [[ ", $depends," == *", $need "[,\(]* || ", $depends," == *", $need,"* ]] ||
        fail "Depends lacks $need"
done

if dpkg-query -W -f='${Status}' pippanook 2>/dev/null | grep -q 'install ok installed'; then
    echo "note: replacing the pippanook package already installed; it is removed at the end"
fi
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall --allow-downgrades --no-install-recommends \
    -o DPkg::Lock::Timeout=120 "$deb" >"$tmp/apt.log" 2>&1 || fail "apt-get could not install the package"
[[ $(dpkg-query -W -f='${Version}' pippanook) == "$(dpkg-deb --field "$deb" Version)" ]] ||
    fail "pippanook is not installed at the version just built"

# What a desktop runs: the Exec line of the installed entry, found on PATH.
entry=/usr/share/applications/$id.desktop
[[ -f $entry ]] || fail "$entry was not installed"
read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "$entry")"
mkdir -m 700 "$tmp/home" "$tmp/run"
clean=(env -i "PATH=/usr/bin:/bin" "HOME=$tmp/home" "XDG_RUNTIME_DIR=$tmp/run" "LANG=C.UTF-8")
[[ $(PATH=/usr/bin:/bin type -P "${exec_line[0]}") == /usr/bin/pippanook ]] ||
    fail "Exec=${exec_line[*]} does not start /usr/bin/pippanook"

mkfifo "$tmp/displayfd"
"${clean[@]}" Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$tmp/displayfd" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
exec 4<"$tmp/displayfd"
read -r -t 20 -u 4 display || fail "Xvfb did not start"
exec 4<&-
export DISPLAY=:$display
clean+=("DISPLAY=$DISPLAY")

"${clean[@]}" "${exec_line[@]}" >"$tmp/pippanook.log" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pippanook$' | head -n 1) ||
    fail "no window titled Pippanook appeared within 30 s"
kill -0 "$game" 2>/dev/null || fail "the game ended after showing its window"

# Docks match the window to the desktop entry by its class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ $(xprop -id "$window" WM_CLASS) == *"\"$wm_class\""* ]] ||
    fail "window class is not \"$wm_class\": $(xprop -id "$window" WM_CLASS)"

echo "installed /usr/bin/pippanook showed its window $window"
