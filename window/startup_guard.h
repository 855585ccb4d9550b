#pragma once

namespace pippanook {

// Qt aborts with a core dump when it finds no display. While it starts, this
// turns any fatal message into one clear line and exit status 1; the other
// messages of the start are held back and passed on if the start succeeds.
class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();

    StartupGuard(const StartupGuard &) = delete;
    StartupGuard &operator=(const StartupGuard &) = delete;
};

} // namespace pippanook
