// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace pippanook {
class Announcement;

// Orca 43 with Qt 6.4 speaks neither a label's new text nor its new name, only a
// notification as it shows and a real change of focus: at each turn of the game,
// a notification of what no focus can say, then the focus on the control that tells the state.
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
