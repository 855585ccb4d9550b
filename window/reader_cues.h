// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace pippanook {
class Announcement;

// What a screen reader needs, beyond the controls' own texts, to follow the
// game. Orca 43 with Qt 6.4 speaks neither a label's new text nor its new
// name; it speaks a notification as it shows and a real change of focus,
// one after the other. So at each turn of the game the focus moves to the
// control that tells the new state, after a notification of what the
// screen shows that no focus can say: a round's start, then the count; a
// round's result, then the start button; the final panel. No key reaches
// those labels (KeyGate), and a hidden button is disabled too, so that
// nothing can focus or press it.
class ReaderCues {
public:
    ReaderCues(QWidget &window, QPushButton &button, QLabel &count, QLabel &percentHeading, QLabel &percent,
               QLabel &finalPanel);

    // Runs after the window has put a handler's controls on the screen.
    void follow();

private:
    QWidget &teller() const;

    QPushButton &button_;
    QLabel &count_;
    QLabel &percentHeading_;
    QLabel &percent_;
    QLabel &finalPanel_;
    Announcement *announcement_;
    QWidget *told_; // the teller at the last turn
};

} // namespace pippanook
