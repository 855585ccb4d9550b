// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

namespace pippanook {

// Top-left corners, in twips, of holes 1 to 9, row by row: where the squirrel pops up.
struct HolePosition {
    int left;
    int top;
};

inline constexpr int HoleCount = 9;
inline constexpr int HolePitch = 585;
inline constexpr int HoleMargin = 90;

inline constexpr std::array<HolePosition, HoleCount> HolePositions = [] {
    std::array<HolePosition, HoleCount> grid{};
    for (int k = 0; k < HoleCount; ++k)
        grid[k] = {HoleMargin + HolePitch * (k % 3), HoleMargin + HolePitch * (k / 3)};
    return grid;
}();

} // namespace pippanook
