// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <set>

class QAbstractButton;
class QEvent;
class QKeyEvent;
class QObject;

namespace pippanook {

// The keyboard's one use: Space, Return or Enter on the shown start button.
// Other keys stop, so that Tab keeps the focus where a screen reader follows
// it; a held key presses once, and only if it went down on the shown button.
class KeyGate {
public:
    explicit KeyGate(const QAbstractButton &button) : button_(button) {}

    // Whether the window stops this event on its way to `watched`.
    bool stops(const QObject *watched, const QEvent &event);

private:
    bool letsThrough(const QObject *watched, const QKeyEvent &key);

    const QAbstractButton &button_;
    std::set<int> down_;   // keys held now, as far as the window has heard
    std::set<int> passed_; // of those, the ones whose press reached the button
};

} // namespace pippanook
