// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

namespace pippanook {

// A loaded game whose holes come from a script, with moves a player can make.
class LoadedGame : public ::testing::Test {
protected:
    ScriptedRandom random{{numberForHole(5)}};
    Game game{[this] { return random.next(); }};

    void SetUp() override { game.Form_Load(); }

    const Controls &controls() const { return game.controls(); }
    const GameState &state() const { return game.state(); }

    // Plays one round to its end, hitting the first `hits` pop-ups.
    void playRound(int hits)
    {
        game.Command1_Click();
        for (int tick = 1; tick <= Game::RoundSize; ++tick) {
            game.Timer1_Timer();
            if (tick <= hits)
                game.Image10_Click();
        }
        game.Timer1_Timer();
    }

    void reachLevel(int level)
    {
        while (state().Level < level)
            playRound(Game::RoundSize);
    }
};

} // namespace pippanook
