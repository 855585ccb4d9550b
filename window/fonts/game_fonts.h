// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

namespace pippanook {

// Best first; the first installed is drawn in. Liberation Sans shares Arial's
// widths: at 11 px "Squirrels left:" fits its 67 pixels, the level-up message three lines.
inline constexpr std::array<const char *, 4> GameFamilies{"Liberation Sans", "Arimo", "Arial", "DejaVu Sans Condensed"};

// Shows fontconfig only GameFamilies' fonts (every font where none is
// installed) before Qt starts: else it reads every template configuration
// and Qt lists every font installed, for text in one family.
void showOnlyGameFonts();

} // namespace pippanook
