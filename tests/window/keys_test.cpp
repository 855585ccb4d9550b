// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Keys do nothing but press the start button while it shows and has the
// focus. Headless, keys go through the window as the platform hands them
// over; in the X session (desktop_keys) the X server types them through XTest.

#include "appearance.h"
#include "scripted_form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>

namespace pippanook {

namespace {

// Counts the key presses and releases Qt hands over, before any
// control sees them.
class KeyLog : public QObject {
public:
    KeyLog() { qApp->installEventFilter(this); }
    int presses = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool first = (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
                           !static_cast<QKeyEvent *>(event)->isAutoRepeat();
        presses += first && event->type() == QEvent::KeyPress;
        releases += first && event->type() == QEvent::KeyRelease;
        return false;
    }
};

enum class Stroke { Down, Up, Both };

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt may count a window active a moment before the X server has moved its
// input focus there (more so under load), and a key typed meanwhile goes to
// the window that had it: waits for the server's own focus, on X11.
bool xFocusOn(const QWidget &window)
{
    const QByteArray id = QByteArray::number(window.winId());
    return !onX11() || QTest::qWaitFor(
                           [&] {
                               QProcess xdotool;
                               xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
                               return xdotool.waitForFinished() && xdotool.readAllStandardOutput().trimmed() == id;
                           },
                           10000);
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

    ScriptedForm1 h_;

    // One key to the window with the focus, down, up or both; waits until
    // Qt has handed the last of them over.
    bool type(const QString &keysym, Qt::Key key, Stroke stroke = Stroke::Both)
    {
        KeyLog log;
        QWindow *focused = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : h_.form.windowHandle();
        if (onX11()) {
            const QString command = stroke == Stroke::Down ? QStringLiteral("keydown")
                                    : stroke == Stroke::Up ? QStringLiteral("keyup")
                                                           : QStringLiteral("key");
            if (QProcess::execute(QStringLiteral("xdotool"), {command, keysym}) != 0)
                return false;
        } else if (stroke == Stroke::Down) {
            QTest::keyPress(focused, key);
        } else if (stroke == Stroke::Up) {
            QTest::keyRelease(focused, key);
        } else {
            QTest::keyClick(focused, key);
        }
        return QTest::qWaitFor([&] { return stroke == Stroke::Down ? log.presses > 0 : log.releases > 0; }, 10000);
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
        setApplicationAppearance(*qApp);
        QVERIFY(h_.show());
        h_.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h_.form));
        QVERIFY(xFocusOn(h_.form));
    }

    // Keys that start a round start it from the shown, focused button.
    void theShownButtonTakesSpaceAndEnter_data() { addKeyRows(true); }
    void theShownButtonTakesSpaceAndEnter()
    {
        QFETCH(QString, keysym);
        QFETCH(Qt::Key, key);
        QVERIFY(h_.driver.startButton()->hasFocus());
        QVERIFY(type(keysym, key));
        QCOMPARE(h_.driver.state().SquirrelsLeft, 50);
        QVERIFY(h_.driver.startButton()->isHidden());
        QVERIFY(h_.driver.finishRound());
        QVERIFY(h_.driver.startButton()->isVisible());
    }

    // In a round, with the focus on the count, no key restarts the round or
    // loses a hit; the round ends as it would have.
    void keysInARoundChangeNothing_data() { addKeyRows(false); }
    void keysInARoundChangeNothing()
    {
        QFETCH(QString, keysym);
        QFETCH(Qt::Key, key);
        h_.driver.Command1_Click();
        h_.tick();
        QVERIFY(h_.driver.Image10_Click());
        h_.tick();
        QVERIFY(h_.driver.Image10_Click());
        h_.tick();
        const GameState before = h_.driver.state();
        QVERIFY(type(keysym, key));
        // The timer may have ticked meanwhile: the count may only go down.
        QVERIFY(h_.driver.state().SquirrelsLeft <= before.SquirrelsLeft);
        QCOMPARE(h_.driver.state().Hits, 2);
        QCOMPARE(h_.driver.state().Level, before.Level);
        QVERIFY(h_.driver.finishRound());
        QCOMPARE(h_.driver.squirrelsLeftLabel()->text(), QStringLiteral("0"));
        QCOMPARE(h_.driver.percentLabel()->text(), QStringLiteral("4"));
    }

    // A key that went down while the button was hidden and comes up once it
    // shows was never a press on it: Space would otherwise click on release.
    void aKeyHeldAcrossTheButtonsReturnStartsNothing_data() { addKeyRows(true); }
    void aKeyHeldAcrossTheButtonsReturnStartsNothing()
    {
        QFETCH(QString, keysym);
        QFETCH(Qt::Key, key);
        h_.driver.Command1_Click();
        QVERIFY(type(keysym, key, Stroke::Down));
        QVERIFY(h_.driver.finishRound());
        QVERIFY(h_.driver.startButton()->isVisible());
        const GameState ended = h_.driver.state();
        QVERIFY(type(keysym, key, Stroke::Up));
        QVERIFY(h_.driver.startButton()->isVisible());
        QVERIFY(!h_.driver.timer()->isActive());
        QCOMPARE(h_.driver.state(), ended);
    }

    // Another window took the focus during the round and handed it back:
    // the button still comes back with the keyboard's focus.
    void theButtonComesBackFocusedAfterAnotherWindowHadTheFocus()
    {
        h_.driver.Command1_Click();
        QWidget other;
        other.setGeometry(h_.form.geometry().translated(h_.form.width() + 20, 0));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(xFocusOn(other));
        h_.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h_.form));
        QVERIFY(xFocusOn(h_.form));
        QVERIFY(h_.driver.finishRound());
        QVERIFY(h_.driver.startButton()->hasFocus());
        QVERIFY(type(QStringLiteral("space"), Qt::Key_Space));
        QVERIFY(h_.driver.startButton()->isHidden());
        QVERIFY(h_.driver.finishRound());
    }

    // A key that went down on the button and came up in another window,
    // which took the focus meanwhile, never came up here: back in the game,
    // its next press is a press like any other.
    void aKeyLetGoInAnotherWindowPressesAgainOnReturn_data() { addKeyRows(true); }
    void aKeyLetGoInAnotherWindowPressesAgainOnReturn()
    {
        QFETCH(QString, keysym);
        QFETCH(Qt::Key, key);
        QVERIFY(h_.driver.startButton()->hasFocus());
        QVERIFY(type(keysym, key, Stroke::Down));
        QWidget other;
        other.setGeometry(h_.form.geometry().translated(h_.form.width() + 20, 0));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(type(keysym, key, Stroke::Up));
        h_.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h_.form));
        // Return and Enter press the button as they go down.
        if (h_.driver.startButton()->isHidden())
            QVERIFY(h_.driver.finishRound());
        QVERIFY(h_.driver.startButton()->hasFocus());
        QVERIFY(type(keysym, key));
        QVERIFY(h_.driver.startButton()->isHidden());
        QVERIFY(h_.driver.finishRound());
    }

    // The final panel stays until the window closes, whatever is typed.
    void keysOnTheFinalPanelChangeNothing_data() { addKeyRows(false); }
    void keysOnTheFinalPanelChangeNothing()
    {
        QFETCH(QString, keysym);
        QFETCH(Qt::Key, key);
        for (int round = 1; round <= 10 && h_.driver.finalPanel()->isHidden(); ++round)
            QVERIFY(h_.driver.playRound(50));
        QVERIFY(h_.driver.finalPanel()->isVisible());
        const GameState before = h_.driver.state();
        QVERIFY(type(keysym, key));
        QCOMPARE(h_.driver.state(), before);
        QVERIFY(!h_.driver.timer()->isActive());
        QVERIFY(h_.driver.startButton()->isHidden());
        QVERIFY(h_.driver.finalPanel()->isVisible());
    }
};

} // namespace pippanook

QTEST_MAIN(pippanook::KeysTest)
#include "keys_test.moc"
