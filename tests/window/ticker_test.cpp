// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "ticker.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

namespace pippanook {

// Only lower bounds on time here: a busy machine may make ticks late, never
// early.
class TickerTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstTickComesOneIntervalAfterTheStart()
    {
        const auto ticker = std::make_unique<Ticker>();
        QSignalSpy ticks(ticker.get(), &Ticker::timeout);
        ticker->setInterval(30);
        QElapsedTimer clock;
        clock.start();
        ticker->start();
        QVERIFY(ticks.wait(5000));
        QVERIFY2(clock.nsecsElapsed() >= 30'000'000, qPrintable(QString::number(clock.nsecsElapsed())));
        QTRY_VERIFY(ticks.count() >= 3); // and then again and again
    }

    void stopSilencesIt()
    {
        const auto ticker = std::make_unique<Ticker>();
        QSignalSpy ticks(ticker.get(), &Ticker::timeout);
        ticker->setInterval(5);
        ticker->start();
        QVERIFY(ticks.wait(5000));
        ticker->stop();
        QVERIFY(!ticker->isActive());
        ticks.clear();
        QVERIFY(!ticks.wait(60));
    }

    // A stopped ticker must not wake the program at all, not merely drop
    // the ticks: its kernel timer is disarmed.
    void stopDisarmsTheKernelTimer()
    {
        Ticker ticker;
        const auto *notifier = ticker.findChild<QSocketNotifier *>();
        QVERIFY(notifier);
        ticker.setInterval(5);
        ticker.start();
        itimerspec armed{};
        QCOMPARE(::timerfd_gettime(static_cast<int>(notifier->socket()), &armed), 0);
        QVERIFY(armed.it_value.tv_nsec != 0 || armed.it_value.tv_sec != 0);
        ticker.stop();
        itimerspec left{};
        QCOMPARE(::timerfd_gettime(static_cast<int>(notifier->socket()), &left), 0);
        QCOMPARE(left.it_value.tv_sec, 0);
        QCOMPARE(left.it_value.tv_nsec, 0L);
        QCOMPARE(left.it_interval.tv_nsec, 0L);
    }

    void ticksMissedWhileHeldUpComeAsOne()
    {
        const auto ticker = std::make_unique<Ticker>();
        QSignalSpy ticks(ticker.get(), &Ticker::timeout);
        ticker->setInterval(5);
        ticker->start();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        QCoreApplication::processEvents();
        QCOMPARE(ticks.count(), 1);
    }
};

} // namespace pippanook

QTEST_GUILESS_MAIN(pippanook::TickerTest)
#include "ticker_test.moc"
