// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "key_gate.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace pippanook {

namespace {

bool pressesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool KeyGate::stops(const QObject *watched, const QEvent &event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return !letsThrough(watched, static_cast<const QKeyEvent &>(event));
    // A key let go in another window never comes back as a release here.
    case QEvent::WindowDeactivate:
        down_.clear();
        passed_.clear();
        return false;
    default:
        return false;
    }
}

bool KeyGate::letsThrough(const QObject *watched, const QKeyEvent &key)
{
    const int code = key.key();
    if (!pressesButton(code))
        return false;
    const bool toShownButton = watched == &button_ && button_.isVisible();
    switch (key.type()) {
    case QEvent::KeyPress:
        // With X11's repeats reported as held (reportHeldKeysAsHeld), a
        // repeat is a press of a key that is already down.
        if (key.isAutoRepeat() || !down_.insert(code).second)
            return false;
        if (toShownButton)
            passed_.insert(code);
        return toShownButton;
    case QEvent::KeyRelease:
        if (key.isAutoRepeat())
            return false;
        down_.erase(code);
        return passed_.erase(code) > 0 && toShownButton;
    default:
        return toShownButton;
    }
}

} // namespace pippanook
