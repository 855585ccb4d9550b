// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Keys do nothing in the game but press the start button while it shows and
// has the focus. Headless, each key goes through the window as the platform
// hands it over; on the xcb platform (testkit/x_qtest.sh) the X server
// types it, through XTest, into the window that has the input focus.

#include "appearance.h"
#include "form1_harness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>

namespace pippanook {

namespace {

// Counts the key releases the toolkit hands over, before any control sees them.
class KeyLog : public QObject {
public:
    KeyLog() { qApp->installEventFilter(this); }
    int releases = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        releases += event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat();
        return false;
    }
};

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

    Form1Harness h;

    // One key, down and up, to the window with the focus; waits until the
    // toolkit has handed its release over.
    bool type(const QString &keysym, Qt::Key key)
    {
        KeyLog log;
        if (onX11()) {
            if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keysym}) != 0)
                return false;
        } else {
            QTest::keyClick(h.form.windowHandle(), key);
        }
        return QTest::qWaitFor([&] { return log.releases > 0; }, 10000);
    }

    static void addKeyRows(bool onlyPressKeys)
    {
        QTest::addColumn<QString>("keysym");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << QStringLiteral("space") << Qt::Key_Space;
        QTest::newRow("Return") << QStringLiteral("Return") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << QStringLiteral("KP_Enter") << Qt::Key_Enter;
        if (onlyPressKeys)
            return;
        QTest::newRow("Escape") << QStringLiteral("Escape") << Qt::Key_Escape;
        QTest::newRow("Tab") << QStringLiteral("Tab") << Qt::Key_Tab;
        QTest::newRow("a letter") << QStringLiteral("b") << Qt::Key_B;
    }

private slots:
    void initTestCase()
    {
        applyAppearance(*qApp);
        QVERIFY(h.show());
        h.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.form));
    }

    // Keys that start a round start it from the shown, focused button.
    void theShownButtonTakesSpaceAndEnter_data() { addKeyRows(true); }
    void theShownButtonTakesSpaceAndEnter()
    {
        QFETCH(QString, keysym);
        QFETCH(Qt::Key, key);
        QVERIFY(h.driver.startButton()->hasFocus());
        QVERIFY(type(keysym, key));
        QCOMPARE(h.driver.state().SquirrelsLeft, 50);
        QVERIFY(h.driver.startButton()->isHidden());
        QVERIFY(h.driver.finishRound());
        QVERIFY(h.driver.startButton()->isVisible());
    }

    // In a round, with the hidden button still holding the focus, no key
    // restarts the round or loses a hit; the round ends as it would have.
    void keysInARoundChangeNothing_data() { addKeyRows(false); }
    void keysInARoundChangeNothing()
    {
        QFETCH(QString, keysym);
        QFETCH(Qt::Key, key);
        h.driver.Command1_Click();
        h.tick();
        QVERIFY(h.driver.Image10_Click());
        h.tick();
        QVERIFY(h.driver.Image10_Click());
        h.tick();
        const GameState before = h.driver.state();
        QVERIFY(type(keysym, key));
        // The timer may have ticked meanwhile: the count may only go down.
        QVERIFY(h.driver.state().SquirrelsLeft <= before.SquirrelsLeft);
        QCOMPARE(h.driver.state().Hits, 2);
        QCOMPARE(h.driver.state().Level, before.Level);
        QVERIFY(h.driver.finishRound());
        QCOMPARE(h.driver.squirrelsLeftLabel()->text(), QStringLiteral("0"));
        QCOMPARE(h.driver.percentLabel()->text(), QStringLiteral("4"));
    }

    // The final panel stays until the window closes, whatever is typed.
    void keysOnTheFinalPanelChangeNothing_data() { addKeyRows(false); }
    void keysOnTheFinalPanelChangeNothing()
    {
        QFETCH(QString, keysym);
        QFETCH(Qt::Key, key);
        for (int round = 1; round <= 10 && h.driver.finalPanel()->isHidden(); ++round)
            QVERIFY(h.driver.playRound(50));
        QVERIFY(h.driver.finalPanel()->isVisible());
        const GameState before = h.driver.state();
        QVERIFY(type(keysym, key));
        QCOMPARE(h.driver.state(), before);
        QVERIFY(!h.driver.timer()->isActive());
        QVERIFY(h.driver.startButton()->isHidden());
        QVERIFY(h.driver.finalPanel()->isVisible());
    }
};

} // namespace pippanook

QTEST_MAIN(pippanook::KeysTest)
#include "keys_test.moc"
