// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "number_text.h"

#include <array>
#include <charconv>

namespace pippanook {

// std::to_chars rather than printf: it ignores the C locale, so a desktop set
// to a decimal comma cannot change what the labels show.

std::string numberText(std::int16_t value)
{
    std::array<char, 8> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), end};
}

std::string numberText(float value)
{
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    return {buffer.data(), end};
}

} // namespace pippanook
