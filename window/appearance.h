// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>

class QApplication;
class QWidget;

namespace pippanook {
// One look on every desktop: the layout was drawn for a small font, so neither
// font nor style is left to the desktop theme.
void setApplicationAppearance(QApplication &app);

// The same look set on the window and its controls, where a Qt platform theme
// (qt6ct, gtk3) cannot change it: a theme resets the application's look
// whenever the desktop's settings change, and gives controls looks of their own.
void keepWindowAppearance(QWidget &window, const QList<QWidget *> &controls);

} // namespace pippanook
