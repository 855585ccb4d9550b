// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pippanook {

// Whole file as bytes; empty if it cannot be read.
inline std::vector<std::uint8_t> fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline unsigned littleEndian(const std::vector<std::uint8_t> &bytes, std::size_t at, int size)
{
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + i);
    return value;
}

inline unsigned bigEndian16(const std::vector<std::uint8_t> &bytes, std::size_t at)
{
    return unsigned(bytes.at(at)) << 8 | bytes.at(at + 1);
}

} // namespace pippanook
