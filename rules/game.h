// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "controls.h"
#include "random_source.h"

#include <cstdint>

namespace pippanook {

// The five numbers that make up a game, named as the game's documents name them.
// NOLINTBEGIN(readability-identifier-naming)
struct GameState {
    std::int16_t SquirrelsTotal = 0;
    std::int16_t SquirrelsLeft = 0;
    std::int16_t Hole = 0;
    std::int16_t Hits = 0;
    std::int16_t Level = 0;

    bool operator==(const GameState &) const = default;
};
// NOLINTEND(readability-identifier-naming)

// The game state with the four handlers that change it; each leaves its effect
// in controls(), which the window then shows.
class Game {
public:
    explicit Game(RandomSource random);

    void Form_Load();
    void Command1_Click();
    void Timer1_Timer();
    void Image10_Click();

    const GameState &state() const { return state_; }
    const Controls &controls() const { return controls_; }

    static constexpr std::int16_t RoundSize = 50;
    // The tick after the last pop-up ends the round.
    static constexpr std::int16_t TicksPerRound = RoundSize + 1;

private:
    void endRound();
    void showFinalPanel();

    RandomSource random_;
    GameState state_;
    Controls controls_;
};

inline constexpr const char *LevelUpMessage = "Congrats!  You've reached the next level!";
inline constexpr const char *ZenMessage = "Congratulations!  You have achieved Zen!";
inline constexpr const char *PercentHeading = "Your % hit is:";

} // namespace pippanook
