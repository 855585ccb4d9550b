#pragma once

#include <QObject>

namespace pippanook {
// Ends the program promptly and cleanly on SIGTERM or SIGINT: one line on
// stderr, and the exit status a shell expects (128 + the signal's number).
// Qt has no hook for Unix signals; once listen() is called this is the
// self-pipe pattern its documentation recommends, as a handler may only
// write to a descriptor. Before that, during the start, a signal ends the
// program at once: there is nothing yet to close.
class StopSignals : public QObject {
    Q_OBJECT

public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

    // Stops through the event loop from now on; needs the application.
    void listen();

private:
    void stop();
};

} // namespace pippanook
