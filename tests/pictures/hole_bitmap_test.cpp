// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "file_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pippanook {

namespace {

const std::string kHolePath = ASSETS_DIR "/hole.bmp";

constexpr int kWidth = 32;
constexpr int kHeight = 33;
constexpr std::size_t kPixelOffset = 54;
constexpr std::size_t kRowBytes = kWidth * 3;

struct Field {
    const char *name;
    std::size_t offset;
    int size;
    unsigned expected;
};

// Every header field, at its offset; the height is positive so rows run bottom-up.
constexpr std::array<Field, 16> kHeader{{
    {"signature \"BM\"", 0, 2, 'B' | ('M' << 8)},
    {"file size", 2, 4, 3222},
    {"reserved 1", 6, 2, 0},
    {"reserved 2", 8, 2, 0},
    {"pixel offset", 10, 4, kPixelOffset},
    {"info header size", 14, 4, 40},
    {"width", 18, 4, kWidth},
    {"height", 22, 4, kHeight},
    {"planes", 26, 2, 1},
    {"bits per pixel", 28, 2, 24},
    {"compression", 30, 4, 0},
    {"pixel array size", 34, 4, kRowBytes *kHeight},
    {"horizontal resolution", 38, 4, 0},
    {"vertical resolution", 42, 4, 0},
    {"colours used", 46, 4, 0},
    {"important colours", 50, 4, 0},
}};

struct Run {
    int first;
    int last; // first > last: the row is all white
};

// The black run of each row, counted from the top.
constexpr std::array<Run, kHeight> kBlackRuns{{
    {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {12, 19}, {10, 21}, {9, 22}, {8, 23}, {7, 24}, {6, 25},
    {5, 26}, {5, 26}, {4, 27}, {4, 27}, {4, 27}, {4, 27},  {4, 27},  {4, 27}, {4, 27}, {4, 27}, {5, 26},
    {5, 26}, {6, 25}, {7, 24}, {8, 23}, {9, 22}, {10, 21}, {12, 19}, {0, -1}, {0, -1}, {0, -1}, {0, -1},
}};

constexpr int blackCount()
{
    int count = 0;
    for (const Run &run : kBlackRuns)
        count += run.last >= run.first ? run.last - run.first + 1 : 0;
    return count;
}
static_assert(blackCount() == 456, "the run table must describe the 456 black pixels");

// A row as text, '#' black, '.' white, '?' anything else, so a failure shows the shape.
std::string rowText(const std::vector<std::uint8_t> &bytes, int rowFromTop)
{
    const std::size_t start = kPixelOffset + std::size_t(kHeight - 1 - rowFromTop) * kRowBytes;
    std::string text;
    for (int column = 0; column < kWidth; ++column) {
        const std::size_t at = start + std::size_t(column) * 3;
        const unsigned b = bytes.at(at), g = bytes.at(at + 1), r = bytes.at(at + 2);
        text += (r | g | b) == 0 ? '#' : (r & g & b) == 255 ? '.' : '?';
    }
    return text;
}

std::string expectedRowText(int rowFromTop)
{
    const Run run = kBlackRuns.at(std::size_t(rowFromTop));
    std::string text;
    for (int column = 0; column < kWidth; ++column)
        text += column >= run.first && column <= run.last ? '#' : '.';
    return text;
}

TEST(HoleBitmap, HeadersDescribeA24BitBottomUpBitmapWithNothingExtra)
{
    const std::vector<std::uint8_t> bytes = fileBytes(kHolePath);
    ASSERT_EQ(bytes.size(), 3222u) << kHolePath;
    for (const Field &field : kHeader)
        EXPECT_EQ(littleEndian(bytes, field.offset, field.size), field.expected) << field.name;
}

TEST(HoleBitmap, EveryPixelIsBlackOnlyInsideTheRunTable)
{
    const std::vector<std::uint8_t> bytes = fileBytes(kHolePath);
    ASSERT_EQ(bytes.size(), kPixelOffset + kRowBytes * kHeight) << kHolePath;
    for (int row = 0; row < kHeight; ++row)
        EXPECT_EQ(rowText(bytes, row), expectedRowText(row)) << "row " << row << " from the top";
}

} // namespace

} // namespace pippanook
