// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "game.h"
#include "random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace pippanook {

namespace {

std::int16_t holeDrawnFor(float number)
{
    Game game{[number] { return number; }};
    game.Form_Load();
    game.Command1_Click();
    game.Timer1_Timer();
    return game.state().Hole;
}

} // namespace

TEST(HoleDraw, TheEndsOfTheUnitRangeGiveHoles1And9)
{
    EXPECT_EQ(holeDrawnFor(0.0f), 1);
    EXPECT_EQ(holeDrawnFor(std::nextafter(1.0f, 0.0f)), 9);
    EXPECT_EQ(holeDrawnFor(std::nextafter(1.0f / 9.0f, 0.0f)), 1);
    EXPECT_EQ(holeDrawnFor(5.0f / 9.0f), 6);
}

TEST(UnitFloat, SpansZeroToJustBelowOne)
{
    EXPECT_EQ(unitFloatFromBits(0), 0.0f);
    EXPECT_EQ(unitFloatFromBits(0xFFFFFFFFu), std::nextafter(1.0f, 0.0f));
    EXPECT_EQ(unitFloatFromBits(0x80000000u), 0.5f);
}

// On a fixed seed: the chi-square bound below is crossed by chance once in a
// thousand sequences, so a fresh one each run would fail now and then.
TEST(EntropyRandom, NeverReturnsOneAndFillsTheNineHolesEvenly)
{
    std::seed_seq seed{2026};
    EntropyRandom random{seed};
    constexpr int draws = 3'000'000;
    std::array<int, 9> counts{};
    for (int i = 0; i < draws; ++i) {
        const float r = random();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ++counts[static_cast<std::size_t>(std::floor(static_cast<double>(r) * 9.0))];
    }
    // Chi-square with 8 degrees of freedom: 26.1 is the 0.1 % tail.
    const double expected = draws / 9.0;
    double chiSquare = 0;
    for (int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 26.1);
}

TEST(EntropyRandom, TheSameSeedGivesTheSameSequence)
{
    std::seed_seq firstSeed{7, 11};
    std::seed_seq secondSeed{7, 11};
    EntropyRandom first{firstSeed};
    EntropyRandom second{secondSeed};
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(first(), second()) << "draw " << i;
}

TEST(EntropyRandom, TwoSourcesStartDifferently)
{
    EntropyRandom first;
    EntropyRandom second;
    bool differ = false;
    for (int i = 0; i < 4 && !differ; ++i)
        differ = first() != second();
    EXPECT_TRUE(differ);
}

} // namespace pippanook
