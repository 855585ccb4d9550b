#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# Installs the build into a scratch root as a user without the package would
# (prefix /usr/local), checks that exactly the expected files land there and
# that the install manifest lists each (docs/packaging.md removes them with
# it), and that the metainfo and the desktop entry it names agree, as
# software centres read them.
# Usage: install_test.sh BUILD_DIR PACKAGING_DIR
set -euo pipefail
build=$1
packaging=$2
id=org.pippanook.pippanook

# shellcheck source-path=SCRIPTDIR source=../../testkit/fail.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/fail.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pippanook-install.XXXXXX")
# Naming the component makes CMake write install_manifest_Unspecified.txt:
# the install_manifest.txt of the user's own install stays as it was.
manifest=$build/install_manifest_Unspecified.txt
trap 'rm -rf "$tmp" "$manifest"' EXIT
root=$tmp/root

DESTDIR=$root cmake --install "$build" --prefix /usr/local --component Unspecified >"$tmp/install.log" 2>&1 || {
    cat "$tmp/install.log" >&2
    exit 1
}

expected=(
    bin/pippanook
    "share/applications/$id.desktop"
    share/doc/pippanook/LICENSES/CC0-1.0.txt
    share/doc/pippanook/LICENSES/MIT.txt
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man6/pippanook.6.gz
    "share/metainfo/$id.metainfo.xml"
)
while read -r size; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done < <("$packaging/make-icons" --sizes)

want=$(printf '/usr/local/%s\n' "${expected[@]}" | LC_ALL=C sort)
found=$(cd "$root" && find . -type f -printf '/%P\n' | LC_ALL=C sort)
if [[ $found != "$want" ]]; then
    echo "FAIL: installed files differ from the expected ones (< expected, > installed):" >&2
    diff <(echo "$want") <(echo "$found") >&2 || true
    exit 1
fi
[[ $(LC_ALL=C sort "$manifest") == "$want" ]] || fail "the install manifest does not list exactly the installed files"
[[ -x $root/usr/local/bin/pippanook ]] || fail "usr/local/bin/pippanook is not executable"

# Finds the metainfo where software centres look and follows its launchable
# to the installed desktop entry; a warning fails as an error does.
appstreamcli validate-tree --no-net "$root/usr/local"
# What software centres read is what compose makes of the tree: the whole
# component, its developer and its icons, with no hint about any of it.
appstreamcli compose --no-net --prefix=/usr/local --origin=pippanook --result-root="$tmp/catalog" \
    --hints-dir="$tmp/hints" "$root" >"$tmp/compose.log" 2>&1 || fail "appstreamcli compose: $(cat "$tmp/compose.log")"
# The hints file lists every tag it knows, then the ones it found.
hints=$(awk '/^---/ { part++ } part == 2' "$tmp/hints/pippanook.hints.yaml")
[[ $hints == *"Hints: []"* ]] || fail "appstreamcli compose has hints: $hints"
catalog=$(zcat "$tmp/catalog/usr/local/share/swcatalog/xml/pippanook.xml.gz")
for want in "<id>$id</id>" '<developer_name>the Pippanook developers</developer_name>' '<icon type="cached"'; do
    [[ $catalog == *"$want"* ]] || fail "appstreamcli compose left out $want: $catalog"
done
echo "install: ${#expected[@]} files in place, each in the manifest"
