// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "key_gate.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace pippanook {

KeyGate::KeyGate(QWidget &window, QAbstractButton &button) : QObject(&window), button_(button)
{
    window.installEventFilter(this);
    for (QWidget *control : window.findChildren<QWidget *>())
        control->installEventFilter(this);
}

bool KeyGate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool pressesButton = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        return !(pressesButton && watched == &button_ && button_.isVisible());
    }
    default:
        return false;
    }
}

} // namespace pippanook
