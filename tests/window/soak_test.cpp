// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "appearance.h"
#include "scripted_form1.h"

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace pippanook {

namespace {

bool isWholeNumberIn(const QString &text, int low, int high, int step = 1)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high && value % step == 0;
}

long residentKiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

constexpr int SettledRound = 10; // by then every picture and font is loaded

} // namespace

// A thousand rounds through the real window, with presses where a player
// would make them, checking after every event what must always hold. It
// prints "resident ROUND KIB" after round 10 and the last: scripts/bench's figure.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setApplicationAppearance(*qApp); }

    void thousandRoundsKeepEveryInvariant()
    {
        std::mt19937 chance(1213);
        // One window for the whole run, as the program has; the skill stays
        // low enough to level up now and then but never reach the final panel.
        ScriptedForm1 h;
        h.random = ScriptedRandom{{0.05f, 0.95f, 0.5f, 0.5f, 0.3f, 0.7f, 0.15f, 0.85f, 0.6f, 0.4f, 0.2f}};
        QVERIFY(h.show());
        for (int round = 1; round <= 1000; ++round) {
            const double skill = std::uniform_real_distribution<double>(0.3, 0.75)(chance);
            h.pressStart();
            checkInvariants(h);
            int hits = 0;
            const bool ended = h.driver.finishRound([&](int) {
                QCoreApplication::processEvents(); // paints, as the event loop would between ticks
                checkInvariants(h);
                QVERIFY(h.driver.squirrel()->isVisible());
                if (std::bernoulli_distribution(skill)(chance)) {
                    const QRect square = h.driver.squirrel()->geometry();
                    const QPoint spot = square.topLeft() + QPoint(int(chance() % 36), int(chance() % 36));
                    h.pressAt(spot);
                    h.pressAt(spot); // the second lands on the hole beneath
                    ++hits;
                    checkInvariants(h);
                }
            });
            QCoreApplication::processEvents();
            checkInvariants(h);
            if (QTest::currentTestFailed() || !ended)
                QFAIL(qPrintable(
                    QStringLiteral("round %1 %2").arg(round).arg(ended ? "broke an invariant" : "did not end")));
            QCOMPARE(h.driver.percentLabel()->text(), QString::number(2 * hits));
            if (round == SettledRound || round == 1000)
                std::printf("resident %d %ld\n", round, residentKiB());
        }
        QVERIFY(h.driver.timer()->interval() < 1000); // some rounds levelled up
    }

private:
    static void checkInvariants(const ScriptedForm1 &h)
    {
        const bool running = h.driver.timer()->isActive();
        if (h.driver.finalPanel()->isVisible()) {
            for (const QLabel *label : h.driver.fieldLabels())
                QVERIFY(label->isHidden());
            QVERIFY(h.driver.startButton()->isHidden());
            QVERIFY(!running);
        } else {
            QCOMPARE(h.driver.startButton()->isHidden(), running);
            QVERIFY(isWholeNumberIn(h.driver.squirrelsLeftLabel()->text(), 0, 50));
            QVERIFY(h.driver.percentLabel()->text().isEmpty() ||
                    isWholeNumberIn(h.driver.percentLabel()->text(), 0, 100, 2));
            QVERIFY(isWholeNumberIn(QString::number(h.driver.timer()->interval()), 550, 1000, 50));
        }
        if (!running)
            QVERIFY(h.driver.squirrel()->isHidden());
    }
};

} // namespace pippanook

QTEST_MAIN(pippanook::SoakTest)
#include "soak_test.moc"
