// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "form1.h"

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace pippanook {

class Picture;
class Ticker;

// A typed way into Form1 for tests, benchmarks and tools: its handlers run as
// Qt would run them, and its controls found by what they are for.
// A renamed handler or control breaks the build here, not a test at run time.
class Form1Driver {
public:
    explicit Form1Driver(Form1 &form) : form_(form) {}

    void Command1_Click();
    void Timer1_Timer();
    // A hit as the player makes it: only on a squirrel that shows. False,
    // and nothing run, when there is none.
    [[nodiscard]] bool Image10_Click();

    QPushButton *startButton() const;            // Command1
    QLabel *squirrelsHeading() const;            // Label1
    QLabel *squirrelsLeftLabel() const;          // Label2
    QLabel *percentLabel() const;                // Label3
    QLabel *percentHeading() const;              // Label4, also the level-up message
    QLabel *finalPanel() const;                  // Label5
    std::array<QLabel *, 4> fieldLabels() const; // Label1 to Label4, which the final panel hides
    QWidget *hole(int k) const;                  // Image1 to Image9
    QWidget *squirrel() const;                   // Image10
    Ticker *timer() const;                       // Timer1
    const GameState &state() const;

    // Runs the ticks left in the running round, calling afterPopUp(k) after
    // its k-th pop-up shows (k from 1 to 50). False when the round has not
    // ended by its last tick.
    [[nodiscard]] bool finishRound(const std::function<void(int popUp)> &afterPopUp = {});
    // A whole round through the handlers, hitting its first `hits` pop-ups.
    // False when a hit found no squirrel or the round did not end on time.
    [[nodiscard]] bool playRound(int hits);

private:
    Form1 &form_;
};

} // namespace pippanook
