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

    // Held up past a tick, by less or more than an interval: the late tick
    // comes at once, and the next one a whole interval after it.
    void theTickAfterALateOneComesAWholeIntervalLater_data()
    {
        QTest::addColumn<int>("heldUpMs");
        QTest::newRow("half an interval past a tick") << 300;
        QTest::newRow("one tick missed") << 500;
        QTest::newRow("three ticks missed") << 900;
    }
    void theTickAfterALateOneComesAWholeIntervalLater()
    {
        QFETCH(int, heldUpMs);
        constexpr int Interval = 200;
        const auto ticker = std::make_unique<Ticker>();
        QSignalSpy ticks(ticker.get(), &Ticker::timeout);
        ticker->setInterval(Interval);
        ticker->start();
        std::this_thread::sleep_for(std::chrono::milliseconds(heldUpMs));
        QVERIFY(ticks.wait(5000));
        QElapsedTimer sinceLate;
        sinceLate.start();
        QCOMPARE(ticks.count(), 1);
        QVERIFY(ticks.wait(5000));
        const qint64 shown = sinceLate.nsecsElapsed() / 1'000'000;
        QVERIFY2(shown >= Interval * 9 / 10, qPrintable(QStringLiteral("the next tick came %1 ms later").arg(shown)));
    }
};

} // namespace pippanook

QTEST_GUILESS_MAIN(pippanook::TickerTest)
#include "ticker_test.moc"
