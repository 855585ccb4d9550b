#include "outside_close.h"

namespace pippanook {

// Built where Qt has no X11 platform to talk to.
OutsideClose::OutsideClose(QWidget &window) : window_(window)
{
}

OutsideClose::~OutsideClose() = default;

bool OutsideClose::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}

} // namespace pippanook
