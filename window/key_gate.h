// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

namespace pippanook {

// The keyboard's one use in the game: Space, Return or Enter on the start
// button while it shows and has the focus. Every other key, and every key
// while the button is hidden, stops here, whatever holds the focus: Qt would
// otherwise still press a hidden button that kept the focus, and move the
// focus on Tab.
class KeyGate : public QObject {
    Q_OBJECT

public:
    // Watches the window and every control it holds when made.
    KeyGate(QWidget &window, QAbstractButton &button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton &button_;
};

} // namespace pippanook
