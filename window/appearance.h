// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;
class QWidget;

namespace pippanook {
// One look on every desktop: the layout was drawn for a small system font,
// so neither the font nor the widget style is left to the desktop theme.
void setApplicationAppearance(QApplication &app);

// The same look set on the window and its controls, where the desktop's Qt
// platform theme (qt6ct, gtk3) cannot change it: such a theme sets the
// application's font, palette, style and style sheet once the program runs,
// and again whenever the desktop's settings change, and gives labels and
// buttons palettes and fonts of their own.
void keepWindowAppearance(QWidget &window);

} // namespace pippanook
