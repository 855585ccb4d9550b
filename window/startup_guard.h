#pragma once

#include "start_watchdog.h"
#include "stderr_capture.h"

#include <optional>

namespace pippanook {

// Qt aborts with a core dump when it cannot open a display, and the X
// libraries print their own lines first. While the application starts, this
// turns a fatal message into one line that names the display and keeps the
// reason given for the failure, with exit status 1; the other messages of
// the start are held back and passed on if the start succeeds. A display
// that never answers ends the start the same way.
class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();

    StartupGuard(const StartupGuard &) = delete;
    StartupGuard &operator=(const StartupGuard &) = delete;

private:
    // Ended in this order: the watchdog writes where the capture saved stderr.
    std::optional<StderrCapture> capture_;
    std::optional<StartWatchdog> watchdog_;
};

} // namespace pippanook
