// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "game.h"

#include "hole_grid.h"
#include "number_text.h"

#include <cmath>
#include <utility>

namespace pippanook {

namespace {

// The state is 16-bit on purpose; every step is narrowed back as it goes.
std::int16_t i16(int value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

Game::Game(RandomSource random) : random_(std::move(random))
{
}

void Game::Form_Load()
{
    state_.Level = 1;
}

void Game::Command1_Click()
{
    controls_.Command1.Visible = false;
    state_.SquirrelsTotal = RoundSize;
    state_.SquirrelsLeft = state_.SquirrelsTotal;
    controls_.Label2.Caption = numberText(state_.SquirrelsLeft);
    controls_.Label3.Caption.clear();
    controls_.Label4.Caption = PercentHeading;
    state_.Hits = 0;
    const std::int16_t levelsAbove1 = i16(state_.Level - 1);
    const std::int16_t speedUp = i16(50 * levelsAbove1);
    controls_.Timer1.Interval = i16(1000 - speedUp);
    // Started last, so no tick can find the round half prepared.
    controls_.Timer1.Enabled = true;
}

void Game::Timer1_Timer()
{
    const double drawn = std::floor(static_cast<double>(random_()) * 9.0) + 1.0;
    state_.Hole = static_cast<std::int16_t>(drawn);

    // A source that broke its [0, 1) promise matches no hole and moves nothing.
    if (state_.Hole >= 1 && state_.Hole <= HoleCount) {
        const HolePosition &at = HolePositions[static_cast<std::size_t>(state_.Hole - 1)];
        controls_.Image10.Left = static_cast<float>(at.left);
        controls_.Image10.Top = static_cast<float>(at.top);
        controls_.Image10.Visible = true;
    }

    if (state_.SquirrelsLeft == 0)
        endRound();

    controls_.Label2.Caption = numberText(state_.SquirrelsLeft);
    state_.SquirrelsLeft = i16(state_.SquirrelsLeft - 1);
}

void Game::Image10_Click()
{
    state_.Hits = i16(state_.Hits + 1);
    controls_.Image10.Visible = false;
}

void Game::endRound()
{
    controls_.Command1.Visible = true;
    controls_.Timer1.Enabled = false;
    // The window draws only after the handler, so the 51st squirrel is never seen.
    controls_.Image10.Visible = false;

    const double hits = state_.Hits;
    const double total = state_.SquirrelsTotal;
    // Rounding to float makes 14.000000000000002 the whole number the player expects.
    const float percent = static_cast<float>(100.0 * (hits / total));
    controls_.Label3.Caption = numberText(percent);

    // 40 of 50 equals 0.8f exactly and must not count; 41 is the least that does.
    const float share = static_cast<float>(hits / total);
    if (!(share > static_cast<float>(0.8)))
        return;

    state_.Level = i16(state_.Level + 1);
    controls_.Label4.Caption = LevelUpMessage;
    if (state_.Level > 10)
        showFinalPanel();
}

void Game::showFinalPanel()
{
    controls_.Command1.Visible = false;
    controls_.Label1.Visible = false;
    controls_.Label2.Visible = false;
    controls_.Label3.Visible = false;
    controls_.Label4.Visible = false;
    controls_.Label5.Visible = true;
    controls_.Label5.Caption = ZenMessage;
}

} // namespace pippanook
