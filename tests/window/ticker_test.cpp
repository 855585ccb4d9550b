#include "ticker.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <thread>

namespace pippanook {

// Only lower bounds on time here: a busy machine may make ticks late, never early.
class TickerTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstTickComesOneIntervalAfterTheStart()
    {
        Ticker ticker;
        QSignalSpy ticks(&ticker, &Ticker::timeout);
        ticker.setInterval(30);
        QElapsedTimer clock;
        clock.start();
        ticker.start();
        QVERIFY(ticks.wait(5000));
        QVERIFY2(clock.nsecsElapsed() >= 30'000'000, qPrintable(QString::number(clock.nsecsElapsed())));
        QTRY_VERIFY(ticks.count() >= 3); // and then again and again
    }

    void stopSilencesIt()
    {
        Ticker ticker;
        QSignalSpy ticks(&ticker, &Ticker::timeout);
        ticker.setInterval(5);
        ticker.start();
        QVERIFY(ticks.wait(5000));
        ticker.stop();
        QVERIFY(!ticker.isActive());
        ticks.clear();
        QVERIFY(!ticks.wait(60));
    }

    void ticksMissedWhileHeldUpComeAsOne()
    {
        Ticker ticker;
        QSignalSpy ticks(&ticker, &Ticker::timeout);
        ticker.setInterval(5);
        ticker.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        QCoreApplication::processEvents();
        QCOMPARE(ticks.count(), 1);
    }
};

} // namespace pippanook

QTEST_GUILESS_MAIN(pippanook::TickerTest)
#include "ticker_test.moc"
