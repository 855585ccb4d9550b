// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "reader_cues.h"

#include "announcement.h"

#include <QLabel>
#include <QPushButton>

namespace pippanook {

ReaderCues::ReaderCues(QWidget &window, QPushButton &button, QLabel &count, QLabel &percentHeading, QLabel &percent,
                       QLabel &finalPanel)
    : button_(button), count_(count), percentHeading_(percentHeading), percent_(percent), finalPanel_(finalPanel),
      announcement_(new Announcement(&window)), told_(&button)
{
}

// The control that tells the game's state: the button while it waits for a
// press, the count in a round, the final panel at the end of the game.
QWidget &ReaderCues::teller() const
{
    if (!button_.isHidden())
        return button_;
    if (!finalPanel_.isHidden())
        return finalPanel_;
    return count_;
}

void ReaderCues::follow()
{
    QWidget &now = teller();
    if (&now == told_)
        return; // nothing a screen reader has not heard; not a word per tick
    if (&now == &count_)
        announcement_->say(QStringLiteral("Round started"));
    else if (&now == &button_)
        announcement_->say(percentHeading_.text() + u' ' + percent_.text());
    told_ = &now;

    // A disabled control takes no focus, and one that has it and is
    // disabled hands it on by itself: enable first, disable last.
    if (&now == &button_)
        button_.setEnabled(true);
    now.setFocus();
    button_.setEnabled(&now == &button_);
}

} // namespace pippanook
