// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

namespace pippanook {

// The families the window may draw in, best first; it draws in the first
// one installed. Liberation Sans shares Arial's widths; at 11 px "Squirrels
// left:" fits its 67-pixel label and the level-up message fits three lines.
inline constexpr std::array<const char *, 4> GameFamilies{"Liberation Sans", "Arimo", "Arial", "DejaVu Sans Condensed"};

// Makes fontconfig's configuration show only the fonts of GameFamilies, or
// every font where none of them is installed, before Qt starts.
// Left to itself, fontconfig also reads every template configuration at
// start, and Qt lists every font installed, for text in one family.
// The configuration files read are the usual ones, rules and all.
void showOnlyGameFonts();

} // namespace pippanook
