// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "loaded_game.h"

namespace pippanook {

TEST(Loading, PutsTheGameAtLevel1AndLeavesTheTimerStopped)
{
    Game game{[] { return 0.0f; }};
    // Before Form_Load the state is all defaults, and loading sets only Level to 1.
    EXPECT_EQ(game.state(), GameState{});
    game.Form_Load();
    EXPECT_EQ(game.state(), (GameState{.Level = 1}));
    EXPECT_EQ(game.controls(), Controls{});
    EXPECT_FALSE(game.controls().Timer1.Enabled);
}

using RoundStart = LoadedGame;

TEST_F(RoundStart, FirstPressHidesTheButtonAndArmsTheTimer)
{
    // The first press hides the button, shows "50" and starts a 1000 ms timer. The script is not
    // drawn from until a tick.
    game.Command1_Click();

    Controls expected;
    expected.Command1.Visible = false;
    expected.Label2.Caption = "50";
    expected.Timer1 = {1000, true};
    EXPECT_EQ(controls(), expected);
    EXPECT_EQ(state(), (GameState{.SquirrelsTotal = 50, .SquirrelsLeft = 50, .Level = 1}));
    EXPECT_EQ(random.draws(), 0u) << "no squirrel before the first tick";
}

TEST_F(RoundStart, PressAfterAPoorRoundReplaysTheLevel)
{
    // 40 hits give exactly 80 %, which is not enough to level up, so the next press replays level
    // 1 at 1000 ms.
    playRound(40);
    ASSERT_EQ(controls().Label3.Caption, "80");
    const std::int16_t lastHole = state().Hole;
    // The press clears the last percentage and the hit count but keeps the last hole, since it
    // draws nothing.
    game.Command1_Click();

    EXPECT_EQ(controls().Label3.Caption, "");
    EXPECT_EQ(controls().Label2.Caption, "50");
    EXPECT_EQ(controls().Timer1.Interval, 1000);
    EXPECT_EQ(state().Hits, 0);
    EXPECT_EQ(state().Hole, lastHole) << "a round start draws nothing";
    EXPECT_FALSE(controls().Image10.Visible);
}

TEST_F(RoundStart, PressAfterALevelUpRestoresTheHeadingAndSpeedsUp)
{
    // 41 hits raise the level to 2, so the press brings back the heading and shortens the interval
    // by 50 ms.
    playRound(41);
    ASSERT_EQ(controls().Label4.Caption, LevelUpMessage);
    game.Command1_Click();

    EXPECT_EQ(controls().Label4.Caption, PercentHeading);
    EXPECT_EQ(controls().Timer1.Interval, 950);
}

class IntervalByLevel : public LoadedGame, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(IntervalByLevel, Is1000MinusFiftyPerLevelAbove1)
{
    // The interval is 1000 - 50 × (level - 1); level 10, for example, gives 550.
    const auto [level, interval] = GetParam();
    // The fixture reaches each level through rounds in which every pop-up is hit.
    reachLevel(level);
    ASSERT_EQ(state().Level, level);
    game.Command1_Click();
    EXPECT_EQ(controls().Timer1.Interval, interval);
    EXPECT_TRUE(controls().Timer1.Enabled);
}

INSTANTIATE_TEST_SUITE_P(Levels1To10, IntervalByLevel,
                         ::testing::Values(std::pair{1, 1000}, std::pair{2, 950}, std::pair{3, 900}, std::pair{4, 850},
                                           std::pair{5, 800}, std::pair{6, 750}, std::pair{7, 700}, std::pair{8, 650},
                                           std::pair{9, 600}, std::pair{10, 550}),
                         [](const auto &info) { return "Level" + std::to_string(info.param.first); });

} // namespace pippanook
