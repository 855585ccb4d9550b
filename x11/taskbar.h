// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

class QWindow;

namespace pippanook {
// Keeps the window off the taskbar while it shows, and on it while minimized,
// where one with no button would be lost; asks for the focus some window managers
// deny such a window. Before the window first shows.
void keepOffTaskbar(QWindow &window);

} // namespace pippanook
