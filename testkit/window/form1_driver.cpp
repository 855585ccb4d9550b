// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "form1_driver.h"

#include "picture.h"
#include "ticker.h"

#include <QLabel>
#include <QPushButton>

namespace pippanook {

void Form1Driver::Command1_Click()
{
    form_.Command1_Click();
}

void Form1Driver::Timer1_Timer()
{
    form_.Timer1_Timer();
}

bool Form1Driver::Image10_Click()
{
    // Checked first, so a click on a hidden squirrel neither counts a hit nor runs the handler.
    if (form_.image10_->isHidden())
        return false;
    form_.Image10_Click();
    return true;
}

QPushButton *Form1Driver::startButton() const
{
    return form_.command1_;
}

QLabel *Form1Driver::squirrelsHeading() const
{
    return form_.label(LabelRole::SquirrelsHeading);
}

QLabel *Form1Driver::squirrelsLeftLabel() const
{
    return form_.label(LabelRole::SquirrelsLeft);
}

QLabel *Form1Driver::percentLabel() const
{
    return form_.label(LabelRole::Percent);
}

QLabel *Form1Driver::percentHeading() const
{
    return form_.label(LabelRole::PercentHeading);
}

QLabel *Form1Driver::finalPanel() const
{
    return form_.label(LabelRole::FinalPanel);
}

std::array<QLabel *, 4> Form1Driver::fieldLabels() const
{
    return {squirrelsHeading(), squirrelsLeftLabel(), percentLabel(), percentHeading()};
}

QWidget *Form1Driver::hole(int k) const
{
    // A k outside 1 to 9 gives nullptr rather than reading past holes_.
    return k >= 1 && k <= HoleCount ? form_.holes_[static_cast<std::size_t>(k - 1)] : nullptr;
}

QWidget *Form1Driver::squirrel() const
{
    return form_.image10_;
}

Ticker *Form1Driver::timer() const
{
    return form_.timer1_;
}

const GameState &Form1Driver::state() const
{
    return form_.game_.state();
}

// The first tick is derived from SquirrelsLeft. Command1_Click sets it to 50, so a fresh round
// starts at tick 1. After three ticks it is 47, so the loop resumes at tick 4.
bool Form1Driver::finishRound(const std::function<void(int)> &afterPopUp)
{
    // Bounded: a round whose end never comes must fail, not loop.
    for (int tick = Game::RoundSize - state().SquirrelsLeft + 1; tick <= Game::TicksPerRound; ++tick) {
        if (!timer()->isActive())
            return false; // ended early, or never ran
        // Tick 51 finds SquirrelsLeft at 0 and ends the round, so afterPopUp is not called for it.
        Timer1_Timer();
        if (tick < Game::TicksPerRound && afterPopUp)
            afterPopUp(tick);
    }
    // Timer1_Timer still decrements on the ending tick, so a round that ended in time leaves
    // SquirrelsLeft at -1.
    return !timer()->isActive() && state().SquirrelsLeft == -1;
}

bool Form1Driver::playRound(int hits)
{
    Command1_Click();
    bool allLanded = true;
    // Image10_Click runs before allLanded is read, so the later hits are still tried after one
    // finds no squirrel.
    const bool ended = finishRound([&](int popUp) {
        if (popUp <= hits)
            allLanded = Image10_Click() && allLanded;
    });
    return ended && allLanded;
}

} // namespace pippanook
