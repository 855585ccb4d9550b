// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Two thousand real XTest presses mid-round, anywhere on the window and in
// pairs fast enough to be double clicks: only those on the shown squirrel
// change anything, and the score counts exactly those.

#include "appearance.h"
#include "form1.h"
#include "form1_driver.h"
#include "scripted_random.h"
#include "ticker.h"
#include "x_connection.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace pippanook {

namespace {

constexpr int StormPresses = 2000;

// Counts the mouse events as Qt hands them to the window, before
// any widget sees them, and wakes whoever waits for one.
class MouseLog : public QObject {
public:
    int presses = 0;
    int releases = 0;
    int doubleClicks = 0;
    QPoint lastPress;
    std::function<void()> wake;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!receiver->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            ++presses;
            lastPress = static_cast<QMouseEvent *>(event)->position().toPoint();
            break;
        case QEvent::MouseButtonRelease:
            ++releases;
            break;
        case QEvent::MouseButtonDblClick:
            ++doubleClicks;
            break;
        default:
            return false;
        }
        if (wake)
            wake();
        return false;
    }
};

// Everything a stray press could change, except whether the squirrel shows.
QString describe(const Form1 &form, const QWidget *squirrel)
{
    const auto rectText = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QString text = QStringLiteral("window %1 visible %2 active %3 focus %4\n")
                       .arg(rectText(form.frameGeometry()))
                       .arg(form.isVisible())
                       .arg(form.isActiveWindow())
                       .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    for (const QWidget *child : form.findChildren<const QWidget *>()) {
        text += QStringLiteral("%1 %2").arg(child->objectName(), rectText(child->geometry()));
        if (child != squirrel)
            text += QStringLiteral(" visible %1").arg(child->isVisible());
        if (const auto *label = qobject_cast<const QLabel *>(child))
            text += QStringLiteral(" \"%1\"").arg(label->text());
        if (const auto *button = qobject_cast<const QPushButton *>(child))
            text += QStringLiteral(" \"%1\" down %2").arg(button->text()).arg(button->isDown());
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

class PressStormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setApplicationAppearance(*qApp);
        try {
            mouse_.emplace();
        } catch (const std::exception &error) {
            QFAIL(error.what());
        }
        qApp->installEventFilter(&log_);
    }

    void onlyPressesOnTheShownSquirrelCount()
    {
        // Every hole, and the squirrel popping up twice in the same hole.
        const std::array holes{5, 1, 9, 9, 3, 7, 2, 8, 4, 6, 6, 1};
        std::vector<float> numbers(holes.size());
        std::transform(holes.begin(), holes.end(), numbers.begin(), numberForHole);
        ScriptedRandom random{numbers};
        Form1 form{[&random] { return random.next(); }};
        Form1Driver driver{form};
        // The test makes every tick itself, between presses, so that it
        // knows at each press where the squirrel is; the window's own timer
        // may run but is not heard.
        driver.timer()->blockSignals(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QPushButton *button = driver.startButton();
        QWidget *squirrel = driver.squirrel();
        std::mt19937 chance(2024);
        const auto below = [&chance](int n) { return static_cast<int>(chance() % static_cast<unsigned>(n)); };
        const QRect field = form.rect();
        const QRect labels = field.adjusted(0, driver.squirrelsHeading()->y(), 0, 0);
        int stormPresses = 0;
        int totalHits = 0;
        int rounds = 0;

        // About 200 presses a round; the bound only keeps a fault from spinning.
        while (stormPresses < StormPresses && rounds < StormPresses) {
            QVERIFY2(button->isVisible(), "no start button to begin the next round");
            pressAt(form, button->geometry().center());
            QVERIFY(button->isHidden());
            QVERIFY(squirrel->isHidden());
            ++rounds;

            int hits = 0;
            // One real press, and what it may change: the squirrel, if it lands on it.
            const auto press = [&](QPoint spot) {
                const bool shown = squirrel->isVisible();
                const bool onSquirrel = shown && squirrel->geometry().contains(spot);
                const QString before = describe(form, squirrel);
                pressAt(form, spot);
                if (QTest::currentTestFailed())
                    return;
                ++stormPresses;
                hits += onSquirrel ? 1 : 0;
                QCOMPARE(squirrel->isVisible(), shown && !onSquirrel);
                QCOMPARE(describe(form, squirrel), before);
            };
            const auto holeDrawnNext = [&] { return driver.hole(holes[random.draws() % holes.size()]); };

            // Now and then a fast pair across a tick, on the hole where the
            // squirrel is about to show: a double click on it.
            const QWidget *across = nullptr;
            const bool ended = driver.finishRound([&](int) {
                const QWidget *drawn = driver.hole(holes[(random.draws() - 1) % holes.size()]);
                if (QTest::currentTestFailed())
                    return;
                QVERIFY(squirrel->isVisible());
                QCOMPARE(squirrel->pos(), drawn->pos());
                if (across)
                    press(across->geometry().center());

                for (int presses = below(9); presses > 0; --presses) {
                    QPoint spot;
                    switch (below(10)) {
                    case 0:
                    case 1:
                    case 2: // on the squirrel, or just beside its edges
                        spot = squirrel->pos() + QPoint(below(40) - 2, below(40) - 2);
                        break;
                    case 3:
                    case 4: {
                        const QRect in = driver.hole(1 + below(9))->geometry();
                        spot = in.topLeft() + QPoint(below(in.width()), below(in.height()));
                        break;
                    }
                    case 5:
                        spot = labels.topLeft() + QPoint(below(labels.width()), below(labels.height()));
                        break;
                    default:
                        spot = QPoint(below(field.width()), below(field.height()));
                    }
                    press(spot);
                    if (below(6) == 0)
                        press(spot); // a fast pair: a double click
                    if (QTest::currentTestFailed())
                        return;
                }
                across = below(4) == 0 ? holeDrawnNext() : nullptr;
                if (across)
                    press(across->geometry().center());
            });
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(ended, qPrintable(QStringLiteral("round %1 did not end on its last tick").arg(rounds)));
            QVERIFY(button->isVisible());
            QVERIFY(squirrel->isHidden());
            QCOMPARE(driver.percentLabel()->text(), QString::number(2 * hits));
            totalHits += hits;
        }

        qInfo("%d presses in %d rounds, %d hits, %d reported as double clicks", stormPresses, rounds, totalHits,
              log_.doubleClicks);
        QVERIFY(stormPresses >= StormPresses);
        QVERIFY2(log_.doubleClicks > 0, "no fast pair was reported as a double click");
        QVERIFY(form.isVisible());
    }

private:
    // A real press and release at a point of the window, returning once Qt
    // has handed both to it, and so to the widgets.
    void pressAt(const Form1 &form, QPoint spot)
    {
        const int presses = log_.presses + 1;
        const int releases = log_.releases + 1;
        // A mouse that the X server believes in: each press takes the whole
        // way from the server through Qt's X connection to the widgets.
        const QPoint screen = form.mapToGlobal(spot);
        QVERIFY2(mouse_->movePointer(screen.x(), screen.y()), "no X server with the XTest extension on DISPLAY");
        QVERIFY(mouse_->pressLeft());
        QVERIFY2(waitFor([&] { return log_.presses == presses; }), "a press never reached the window");
        QCOMPARE(log_.lastPress, spot);
        QVERIFY(mouse_->releaseLeft());
        QVERIFY2(waitFor([&] { return log_.releases == releases; }), "a release never reached the window");
    }

    // Runs the event loop until `done` holds after a mouse event, for at most 5 s.
    bool waitFor(const std::function<bool()> &done)
    {
        if (done())
            return true;
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        log_.wake = [&] {
            if (done())
                loop.quit();
        };
        loop.exec();
        log_.wake = nullptr;
        return done();
    }

    std::optional<XConnection> mouse_;
    MouseLog log_;
};

} // namespace pippanook

QTEST_MAIN(pippanook::PressStormTest)
#include "press_storm_test.moc"
