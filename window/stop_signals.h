#pragma once

#include <QObject>

class QSocketNotifier;

namespace pippanook {
// Ends the program promptly and cleanly on SIGTERM or SIGINT: one line on
// stderr, and the exit status a shell expects (128 + the signal's number).
// Qt has no hook for Unix signals; this is the self-pipe pattern its
// documentation recommends, as a handler may only write to a descriptor.
class StopSignals : public QObject {
    Q_OBJECT

public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

private:
    void stop();

    QSocketNotifier *notifier_ = nullptr;
};

} // namespace pippanook
