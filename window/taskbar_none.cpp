#include "taskbar.h"

// Built where Qt has no X11 platform to talk to.
void keepOffTaskbar(QWidget &)
{
}
