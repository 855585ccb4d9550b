#pragma once

class QWidget;

namespace pippanook {
// Asks the window manager to leave the window out of the taskbar. Must run
// before the window is first shown; does nothing where it does not apply.
void keepOffTaskbar(QWidget &window);

} // namespace pippanook
