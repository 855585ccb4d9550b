#include "ticker.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

namespace pippanook {

namespace {

// A Ticker on the kernel's timerfd, or on its QTimer fallback: made while no
// file descriptor is left, as under a tight `ulimit -n`, timerfd_create fails.
std::unique_ptr<Ticker> makeTicker(bool fallback)
{
    if (!fallback)
        return std::make_unique<Ticker>();
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ::setrlimit(RLIMIT_NOFILE, &tight);
    auto ticker = std::make_unique<Ticker>();
    ::setrlimit(RLIMIT_NOFILE, &saved);
    return ticker;
}

} // namespace

// Both engines keep the same beat. Only lower bounds on time here: a busy
// machine may make ticks late, never early.
class TickerTest : public QObject {
    Q_OBJECT

private slots:
    void eachTestRunsOnTheEngineItNames_data() { addEngineRows(); }

    void eachTestRunsOnTheEngineItNames()
    {
        QFETCH(bool, fallback);
        const auto ticker = makeTicker(fallback);
        QCOMPARE(ticker->findChild<QTimer *>() != nullptr, fallback);
    }

    void theFirstTickComesOneIntervalAfterTheStart_data() { addEngineRows(); }

    void theFirstTickComesOneIntervalAfterTheStart()
    {
        QFETCH(bool, fallback);
        const auto ticker = makeTicker(fallback);
        QSignalSpy ticks(ticker.get(), &Ticker::timeout);
        ticker->setInterval(30);
        QElapsedTimer clock;
        clock.start();
        ticker->start();
        QVERIFY(ticks.wait(5000));
        QVERIFY2(clock.nsecsElapsed() >= 30'000'000, qPrintable(QString::number(clock.nsecsElapsed())));
        QTRY_VERIFY(ticks.count() >= 3); // and then again and again
    }

    void stopSilencesIt_data() { addEngineRows(); }

    void stopSilencesIt()
    {
        QFETCH(bool, fallback);
        const auto ticker = makeTicker(fallback);
        QSignalSpy ticks(ticker.get(), &Ticker::timeout);
        ticker->setInterval(5);
        ticker->start();
        QVERIFY(ticks.wait(5000));
        ticker->stop();
        QVERIFY(!ticker->isActive());
        ticks.clear();
        QVERIFY(!ticks.wait(60));
    }

    void ticksMissedWhileHeldUpComeAsOne_data() { addEngineRows(); }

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
        QFETCH(bool, fallback);
        const auto ticker = makeTicker(fallback);
        QSignalSpy ticks(ticker.get(), &Ticker::timeout);
        ticker->setInterval(5);
        ticker->start();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        QCoreApplication::processEvents();
        QCOMPARE(ticks.count(), 1);
    }

private:
    static void addEngineRows()
    {
        QTest::addColumn<bool>("fallback");
        QTest::newRow("kernel timerfd") << false;
#if !defined(__SANITIZE_ADDRESS__)
        // With no descriptor left, the sanitizers cannot check a call and
        // report it as wrong; the release build runs this row.
        QTest::newRow("QTimer fallback") << true;
#endif
    }
};

} // namespace pippanook

QTEST_GUILESS_MAIN(pippanook::TickerTest)
#include "ticker_test.moc"
