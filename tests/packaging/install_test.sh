#!/usr/bin/env bash
# Installs the build into a scratch root as a package would (prefix /usr)
# and checks that exactly the expected files land there, and that the
# metainfo and the desktop entry it names agree.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
id=org.pippanook.Pippanook

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root

DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 || {
    cat "$tmp/install.log" >&2
    exit 1
}

expected=(
    usr/bin/pippanook
    "usr/share/applications/$id.desktop"
    usr/share/doc/pippanook/copyright
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/man/man6/pippanook.6.gz
    "usr/share/metainfo/$id.metainfo.xml"
)
for size in 16 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done

found=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
want=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [[ $found != "$want" ]]; then
    echo "FAIL: installed files differ from the expected ones (< expected, > installed):" >&2
    diff <(echo "$want") <(echo "$found") >&2 || true
    exit 1
fi
[[ -x $root/usr/bin/pippanook ]] || { echo "FAIL: usr/bin/pippanook is not executable" >&2; exit 1; }

# Finds the metainfo where software centres look and follows its launchable
# to the installed desktop entry; a warning fails as an error does.
appstreamcli validate-tree --no-net "$root"
echo "install: ${#expected[@]} files in place"
