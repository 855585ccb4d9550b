#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# One release, told the same everywhere: CMake's project version, Debian's
# changelog, the AppStream release (software centres show it) and the manual
# page agree; the changelog names the Debian release the documents target.
# Usage: release_test.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
source=$1
project_version=$2
metainfo=$source/packaging/org.pippanook.pippanook.metainfo.xml

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in dpkg-parsechangelog xmllint; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done

changelog() { dpkg-parsechangelog -l "$source/debian/changelog" -S "$1"; }
newest_release() { xmllint --xpath "string(/component/releases/release[1]/@$1)" "$metainfo"; }

# The documents' "On Debian 12" and the codename of that release.
debian=$(sed -n 's/^On Debian \([0-9]*\), .*/\1/p' "$source"/*.md "$source"/docs/*.md | sort -u)
[[ $debian =~ ^[0-9]+$ ]] || fail "the documents name no single Debian release to build on: '$debian'"
codename=$(awk -F, -v v="$debian" '$1 == v { print $3 }' /usr/share/distro-info/debian.csv)
[[ -n $codename ]] || fail "distro-info-data does not know Debian $debian"

# what | found | wanted
rows=(
    "the changelog's version|$(changelog Version)|$project_version"
    "the AppStream release's version|$(newest_release version)|$project_version"
    "the AppStream release's date|$(newest_release date)|$(date -u -d "@$(changelog Timestamp)" +%F)"
    "the manual page's date|$(awk '$1 == ".TH" { print $4; exit }' "$source/packaging/pippanook.6")|$(date -u -d "@$(changelog Timestamp)" +%F)"
    "the manual page's source line|$(sed -n 's/^\.TH .* "\([^"]*\)" "[^"]*"$/\1/p' "$source/packaging/pippanook.6")|Pippanook $project_version"
    "the changelog's distribution|$(changelog Distribution)|$codename"
    "the AppStream developer|$(xmllint --xpath 'string(/component/developer_name)' "$metainfo")|the Pippanook developers"
)
for row in "${rows[@]}"; do
    IFS='|' read -r what found wanted <<<"$row"
    [[ $found == "$wanted" ]] || fail "$what is '$found', not '$wanted'"
done
echo "release $project_version for Debian $debian ($codename): ${#rows[@]} places agree"
