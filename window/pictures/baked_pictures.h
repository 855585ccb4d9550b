// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <span>

namespace pippanook {

// One picture of assets/, decoded as the game was built (bake_pictures).
struct BakedPicture {
    const char *name; // the file's name less its extension: "hole", "squirrel@2x"
    int width;
    int height;
    bool hasAlpha;
    // Rows from the top, as QImage keeps RGB32 or premultiplied ARGB32.
    const std::uint32_t *pixels;
};

std::span<const BakedPicture> bakedPictures();

} // namespace pippanook
