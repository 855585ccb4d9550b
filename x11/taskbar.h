// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

class QWindow;

namespace pippanook {
// Keeps the window off the taskbar while it shows, and lists it there while
// it is minimized: some window managers minimize any window, and one with no
// taskbar button would be lost. As some of them give no focus to a window
// kept off the taskbar, it asks for the focus when it first shows. Must run
// before the window is first shown; does nothing where it does not apply.
void keepOffTaskbar(QWindow &window);

} // namespace pippanook
