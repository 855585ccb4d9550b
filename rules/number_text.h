// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

namespace pippanook {

// How a label writes a number: plain digits, a leading minus where negative,
// no separators, no trailing zeros; a float keeps at most 7 significant digits.
std::string numberText(std::int16_t value);
std::string numberText(float value);

} // namespace pippanook
