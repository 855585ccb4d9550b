// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <set>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace pippanook {

// The keyboard's one use in the game: Space, Return or Enter on the start
// button while it shows and has the focus. Every other key, and every key
// while the button is hidden, stops here, whatever holds the focus: Qt would
// otherwise move the focus on Tab, off the control a screen reader follows.
// A key held down presses the button at most once, and only if it went down
// while the button showed: a key held over the end of a round would
// otherwise start the next one before its score could be read.
class KeyGate : public QObject {
    Q_OBJECT

public:
    // Watches the window and every control it holds when made.
    KeyGate(QWidget &window, QAbstractButton &button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool letsThrough(const QObject *watched, const QKeyEvent &key);

    QAbstractButton &button_;
    std::set<int> down_;   // keys held now, as far as the window has heard
    std::set<int> passed_; // of those, the ones whose press reached the button
};

} // namespace pippanook
