// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "number_text.h"

#include <gtest/gtest.h>

namespace pippanook {

TEST(NumberText, WritesIntegersPlainly)
{
    EXPECT_EQ(numberText(std::int16_t{50}), "50");
    EXPECT_EQ(numberText(std::int16_t{0}), "0");
    EXPECT_EQ(numberText(std::int16_t{-1}), "-1");
    // The int16 minimum has no positive counterpart, so its sign must be written without negating
    // the value.
    EXPECT_EQ(numberText(std::int16_t{-32768}), "-32768");
}

TEST(NumberText, WritesFloatsWithNoTrailingZerosAndSevenDigitsAtMost)
{
    EXPECT_EQ(numberText(82.0f), "82");
    EXPECT_EQ(numberText(100.0f), "100");
    EXPECT_EQ(numberText(0.0f), "0");
    EXPECT_EQ(numberText(2.5f), "2.5");
    EXPECT_EQ(numberText(-2.5f), "-2.5");
    EXPECT_EQ(numberText(1.0f / 3.0f), "0.3333333");
    // 7 hits of 50: the double product is just above 14, and rounding to float must still print as
    // "14".
    EXPECT_EQ(numberText(static_cast<float>(100.0 * (7.0 / 50.0))), "14");
}

} // namespace pippanook
