// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

namespace pippanook {

// Plain digits, no separators or trailing zeros; a float keeps 7 significant digits.
std::string numberText(std::int16_t value);
std::string numberText(float value);

} // namespace pippanook
