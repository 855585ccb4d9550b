// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "game.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pippanook {

namespace {

void checkInvariants(const Game &game)
{
    const GameState &s = game.state();
    const Controls &c = game.controls();
    EXPECT_GE(s.Hits, 0);
    EXPECT_LE(s.Hits, 50);
    EXPECT_GE(s.SquirrelsLeft, -1);
    EXPECT_LE(s.SquirrelsLeft, 50);
    EXPECT_GE(s.Level, 1);
    EXPECT_LE(s.Level, 11);
    EXPECT_EQ(c.Label5.Visible, s.Level == 11);
    if (s.Level <= 10) {
        EXPECT_NE(c.Timer1.Enabled, c.Command1.Visible) << "the timer runs exactly while the button is hidden";
    } else {
        EXPECT_FALSE(c.Timer1.Enabled || c.Command1.Visible);
    }
    if (!c.Timer1.Enabled) {
        EXPECT_FALSE(c.Image10.Visible) << "no squirrel outside a round";
    }
}

} // namespace

TEST(RandomPlay, EveryReachableSequenceKeepsTheStateInRange)
{
    std::mt19937 chooser(20261213);
    std::uniform_real_distribution<double> skill(0.5, 1.0);
    std::mt19937 holes(7);
    int zenGames = 0;

    for (int gameNo = 0; gameNo < 200; ++gameNo) {
        Game game{[&holes] { return static_cast<float>(holes() >> 8) / 16777216.0f; }};
        game.Form_Load();
        // Each game gets its own skill, so some reach Zen and some never level up.
        std::bernoulli_distribution hitsNow(skill(chooser));
        for (int step = 0; step < 3000; ++step) {
            const Controls &c = game.controls();
            // Only what the window can deliver: a press while the button shows,
            // a hit while the squirrel shows, ticks while the timer runs.
            if (c.Command1.Visible)
                game.Command1_Click();
            else if (c.Image10.Visible && hitsNow(chooser))
                game.Image10_Click();
            else if (c.Timer1.Enabled)
                game.Timer1_Timer();
            else
                break; // the Zen panel: nothing can happen any more
            SCOPED_TRACE("game " + std::to_string(gameNo) + " step " + std::to_string(step));
            checkInvariants(game);
            if (::testing::Test::HasFailure())
                return;
        }
        zenGames += game.state().Level == 11;
    }
    EXPECT_GT(zenGames, 0) << "the walk never reached the final panel";
    EXPECT_LT(zenGames, 200) << "the walk never stayed below it";
}

} // namespace pippanook
