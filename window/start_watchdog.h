#pragma once

#include <QByteArray>

namespace pippanook {

// While it lives, ends the program with the line given and status 1 once
// the start has stalled: four seconds in a row with hardly any time on a
// processor and no wait that ended. A display that accepts the connection
// and never answers would hold the start forever; under valgrind, or over a
// slow link whose answers trickle in, the start is slow but moves, and is
// let be.
class StartWatchdog {
public:
    explicit StartWatchdog(const QByteArray &line);
    ~StartWatchdog();

    StartWatchdog(const StartWatchdog &) = delete;
    StartWatchdog &operator=(const StartWatchdog &) = delete;
};

} // namespace pippanook
