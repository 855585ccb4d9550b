// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;

namespace pippanook {
// One look on every desktop: the layout was drawn for a small system font,
// so neither the font nor the widget style is left to the desktop theme.
void applyAppearance(QApplication &app);

} // namespace pippanook
