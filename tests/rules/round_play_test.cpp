// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "hole_grid.h"
#include "loaded_game.h"

#include <ostream>
#include <string>

namespace pippanook {

using RoundPlay = LoadedGame;

TEST_F(RoundPlay, CountsDownFrom50AndEndsAtThe51stTick)
{
    // The test expects hole (tick - 1) % 9 + 1, so this nine-number script serves holes 1 to 9 and
    // starts again from its beginning.
    random = ScriptedRandom{{numberForHole(1), numberForHole(2), numberForHole(3), numberForHole(4), numberForHole(5),
                             numberForHole(6), numberForHole(7), numberForHole(8), numberForHole(9)}};
    game.Command1_Click();
    ASSERT_EQ(controls().Label2.Caption, "50");

    for (int tick = 1; tick <= 50; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        game.Timer1_Timer();
        // For example, tick 10 gives hole 1 and tick 50 gives 49 % 9 + 1 = 5.
        const int hole = (tick - 1) % 9 + 1;
        EXPECT_EQ(state().Hole, hole);
        EXPECT_EQ(controls().Image10.Left, HolePositions[hole - 1].Left);
        EXPECT_EQ(controls().Image10.Top, HolePositions[hole - 1].Top);
        EXPECT_TRUE(controls().Image10.Visible);
        // The caption runs one ahead of the state: after tick 1 it shows "50" while 49 squirrels
        // are left.
        EXPECT_EQ(controls().Label2.Caption, std::to_string(51 - tick));
        EXPECT_EQ(state().SquirrelsLeft, 50 - tick);
        EXPECT_TRUE(controls().Timer1.Enabled);
        EXPECT_FALSE(controls().Command1.Visible);
        // Hitting on even ticks only gives 25 hits in the round.
        if (tick % 2 == 0)
            game.Image10_Click();
    }

    // The 51st tick still draws a number, takes the count to -1 and ends the round; 25 hits of 50
    // show as "50".
    game.Timer1_Timer();
    EXPECT_EQ(random.draws(), 51u);
    EXPECT_EQ(controls().Label2.Caption, "0");
    EXPECT_EQ(state().SquirrelsLeft, -1);
    EXPECT_FALSE(controls().Image10.Visible) << "the 51st pop-up is hidden in its own tick";
    EXPECT_TRUE(controls().Command1.Visible);
    EXPECT_FALSE(controls().Timer1.Enabled);
    EXPECT_EQ(controls().Label3.Caption, "50");
}

// The number of draws does not depend on clicks: a round draws 51 numbers whether none or all of
// its pop-ups are hit.
TEST_F(RoundPlay, DrawsOneNumberPerTickWhateverIsClicked)
{
    playRound(0);
    EXPECT_EQ(random.draws(), 51u);
    playRound(50);
    EXPECT_EQ(random.draws(), 102u);
}

// The fixture's script holds only hole 5, so the next tick brings the squirrel back to the same
// place.
TEST_F(RoundPlay, AHitHidesTheSquirrelUntilTheNextTickShowsItAgain)
{
    game.Command1_Click();
    game.Timer1_Timer();
    game.Image10_Click();
    EXPECT_EQ(state().Hits, 1);
    EXPECT_FALSE(controls().Image10.Visible) << "a hidden squirrel takes no second click";

    const Controls before = controls();
    game.Timer1_Timer(); // the same hole again
    EXPECT_TRUE(controls().Image10.Visible);
    EXPECT_EQ(controls().Image10.Left, before.Image10.Left);
    EXPECT_EQ(controls().Image10.Top, before.Image10.Top);
    game.Image10_Click();
    EXPECT_EQ(state().Hits, 2);
    EXPECT_EQ(state().SquirrelsLeft, 48) << "a hit never hurries the round";
}

TEST_F(RoundPlay, TheLastPopUpCanBeHitUntilTick51)
{
    // The first round is played out with no hits, so the result below comes from the second round
    // alone.
    playRound(0);
    game.Command1_Click();
    for (int tick = 1; tick <= 50; ++tick)
        game.Timer1_Timer();
    ASSERT_TRUE(controls().Image10.Visible);
    game.Image10_Click();
    // The hit on the 50th pop-up counts because it lands before the ending tick: 1 hit of 50 shows
    // as "2".
    game.Timer1_Timer();
    EXPECT_EQ(controls().Label3.Caption, "2");
}

struct RoundEnding {
    int hits;
    const char *percent;
    bool levelUp;

    friend void PrintTo(const RoundEnding &row, std::ostream *out)
    {
        *out << row.hits << " hits show \"" << row.percent << "\"" << (row.levelUp ? ", level up" : "");
    }
};

// Combines the fixture's loaded game with one RoundEnding row per test.
class EndOfRound : public LoadedGame, public ::testing::WithParamInterface<RoundEnding> {};

TEST_P(EndOfRound, ShowsThePercentageAndLevelsUpAbove80)
{
    const RoundEnding row = GetParam();
    playRound(row.hits);

    EXPECT_EQ(controls().Label3.Caption, row.percent);
    // The rows show the rule: 40 hits give exactly 80 % and no level-up, while 41 give 82 % and
    // one. The percentage must be above 80, not merely reach it.
    EXPECT_EQ(state().Level, row.levelUp ? 2 : 1);
    EXPECT_EQ(controls().Label4.Caption, row.levelUp ? LevelUpMessage : PercentHeading);
    EXPECT_TRUE(controls().Command1.Visible);
    EXPECT_FALSE(controls().Timer1.Enabled);
}

INSTANTIATE_TEST_SUITE_P(Hits, EndOfRound,
                         ::testing::Values(RoundEnding{0, "0", false}, RoundEnding{7, "14", false},
                                           RoundEnding{14, "28", false}, RoundEnding{28, "56", false},
                                           RoundEnding{29, "58", false}, RoundEnding{40, "80", false},
                                           RoundEnding{41, "82", true}, RoundEnding{50, "100", true}),
                         [](const auto &info) { return std::to_string(info.param.hits) + "Hits"; });

TEST_F(RoundPlay, Level10WithEnoughHitsEndsInTheZenPanel)
{
    // Each round on the way is played with every hit, so each one raises the level by one.
    reachLevel(10);
    playRound(41);

    EXPECT_EQ(state().Level, 11);
    Controls expected;
    expected.Command1.Visible = false;
    expected.Label1.Visible = false;
    expected.Label2 = {false, "0"};
    expected.Label3 = {false, "82"};
    expected.Label4 = {false, LevelUpMessage};
    expected.Label5 = {true, ZenMessage};
    // The squirrel's position is taken from the game itself, since only its visibility is
    // specified here.
    expected.Image10 = {false, controls().Image10.Left, controls().Image10.Top};
    // The timer keeps level 10's 550 ms but stays stopped, so nothing can happen after this.
    expected.Timer1 = {550, false};
    EXPECT_EQ(controls(), expected);
}

TEST_F(RoundPlay, Level10WithTooFewHitsPlaysLevel10Again)
{
    reachLevel(10);
    playRound(40);

    EXPECT_EQ(state().Level, 10);
    EXPECT_FALSE(controls().Label5.Visible);
    EXPECT_TRUE(controls().Command1.Visible);
    game.Command1_Click();
    EXPECT_EQ(controls().Timer1.Interval, 550);
}

TEST(BrokenRandomSource, MovesNoSquirrelForANumberOutsideTheUnitRange)
{
    Game game{[] { return 1.0f; }};
    game.Form_Load();
    game.Command1_Click();
    game.Timer1_Timer();
    // 1.0 lies outside the unit range and maps past the nine holes to 10. No squirrel is shown,
    // but the countdown continues.
    EXPECT_EQ(game.state().Hole, 10);
    EXPECT_FALSE(game.controls().Image10.Visible);
    EXPECT_EQ(game.controls().Label2.Caption, "50") << "the tick still counts down";
}

} // namespace pippanook
