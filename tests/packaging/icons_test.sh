#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The committed icons: each is what packaging/make-icons renders from the
# drawings now (the smallest from the simpler one), there is a folder for each
# size it makes and no other, and each PNG is a square with transparency of
# the size its folder names.
# Usage: icons_test.sh PACKAGING_DIR
set -euo pipefail
packaging=$1
id=org.pippanook.pippanook

# shellcheck source-path=SCRIPTDIR source=../../testkit/fail.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/fail.sh"

"$packaging/make-icons" --check

mapfile -t sizes < <("$packaging/make-icons" --sizes)
folders=$(cd "$packaging/icons" && find . -mindepth 1 -maxdepth 1 -type d -printf '%P\n' | LC_ALL=C sort)
want=$(for size in "${sizes[@]}"; do echo "${size}x$size"; done | LC_ALL=C sort)
[[ $folders == "$want" ]] || fail "icon folders (${folders//$'\n'/ }) are not the sizes make-icons makes (${want//$'\n'/ })"

for size in "${sizes[@]}"; do
    png="$packaging/icons/${size}x$size/$id.png"
    [[ -f $png ]] || fail "$png is missing"
    # Signature, then the IHDR chunk: width and height (4 bytes each,
    # big-endian), bit depth, colour type.
    read -r -a header <<<"$(od -An -v -tu1 -N26 "$png" | tr '\n' ' ')"
    [[ ${header[*]:0:8} == "137 80 78 71 13 10 26 10" ]] || fail "$png is not a PNG"
    width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
    height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
    [[ "$width x $height" == "$size x $size" ]] || fail "$png is ${width}x$height, not ${size}x$size"
    ((header[25] == 6)) || fail "$png has no alpha channel (colour type ${header[25]})"
done
echo "icons: SVG current, ${#sizes[@]} PNG sizes right"
