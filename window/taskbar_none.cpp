#include "taskbar.h"

namespace pippanook {

// Built where Qt has no X11 platform to talk to.
void keepOffTaskbar(QWidget &)
{
}

} // namespace pippanook
