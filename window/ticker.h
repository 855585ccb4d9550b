// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QSocketNotifier;

namespace pippanook {
// A periodic timerfd: Qt's precise QTimer rounds every wait up to a whole
// millisecond, so its ticks come 1 to 2 ms late; this keeps to a tenth of that.
class Ticker : public QObject {
    Q_OBJECT

public:
    explicit Ticker(QObject *parent = nullptr);
    ~Ticker() override;

    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    bool isActive() const { return active_; }

    // The first tick comes one interval after the start.
    void start();
    void stop();

signals:
    void timeout();

private:
    void expired();

    int interval_ = 0;
    bool active_ = false;
    int descriptor_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace pippanook
