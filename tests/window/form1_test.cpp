// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "appearance.h"
#include "game.h"
#include "identity.h"
#include "scripted_form1.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSocketNotifier>

#include <sys/timerfd.h>

namespace pippanook {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // Registers itself as an event filter on the widget. count_ is a reference to the caller's
    // int, so that int must outlive this counter.
    PaintCounter(QWidget *widget, int &count) : count_(count) { widget->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A bool adds as 0 or 1, so only Paint events raise the count. Returning false passes
        // every event on, so the widget still paints as it would without the filter.
        count_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int &count_;
};

namespace {

// The captions the layout was drawn for, as a Qt Test data table: each must
// fit its control within so many lines, in the font the control draws with.
void addCaptionRows()
{
    // The same three columns feed the hidpi test's captionsStillFit, so the rows stay valid at any
    // scale.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("squirrels heading on one line") << "Label1" << QStringLiteral("Squirrels left:") << 1;
    QTest::newRow("button on two lines") << "Command1" << QStringLiteral("Let the Squirrel-killing BEGIN!") << 2;
    // LevelUpMessage and ZenMessage are UTF-8 byte strings, so they are converted with fromUtf8,
    // not taken as Latin-1.
    QTest::newRow("level-up message in three lines") << "Label4" << QString::fromUtf8(LevelUpMessage) << 3;
    QTest::newRow("final message") << "Label5" << QString::fromUtf8(ZenMessage) << 3;
}

// Empty when the caption fits; otherwise what overflows.
QString captionMisfit(const QWidget *control, const QString &caption, int maxLines)
{
    // Measures with the control's own font metrics, so the font set by the application's
    // appearance is the one being checked.
    const QFontMetrics metrics = control->fontMetrics();
    // The button's own frame and padding take a few pixels of each side.
    const int width = control->contentsRect().width() - (qobject_cast<const QPushButton *>(control) ? 8 : 0);
    // The 1000-pixel-tall box leaves word wrap free to use as many lines as it needs. The returned
    // rectangle then reports the wrapped width and height.
    const QRect text = metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, caption);
    // A single word longer than the width cannot wrap, so the rectangle comes back wider than the
    // box.
    if (text.width() > width)
        return QStringLiteral("%1 px wide in %2").arg(text.width()).arg(width);
    // With a line spacing of 15 and maxLines 2, any height of 45 or more means a third line.
    // Heights below 45 pass.
    if (text.height() >= (maxLines + 1) * metrics.lineSpacing())
        return QStringLiteral("more than %1 lines").arg(maxLines);
    // Even within the line limit, the wrapped text must not be taller than the control itself.
    if (text.height() > control->contentsRect().height())
        return QStringLiteral("%1 px high in %2").arg(text.height()).arg(control->contentsRect().height());
    return {};
}

} // namespace

// The window as the player sees it, headless.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test function. Every test's font measurements and accessibility
    // queries therefore see the program's appearance, its name and its accessible roles.
    void initTestCase()
    {
        setApplicationAppearance(*qApp);
        nameApplication();
        installAccessibleRoles();
    }

    void windowIsFixedAndTitled()
    {
        ScriptedForm1 h;
        QCOMPARE(h.form.windowTitle(), QStringLiteral("Pippanook"));
        QCOMPARE(h.form.size(), QSize(171, 218));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(h.form.minimumSize(), h.form.maximumSize());
        const Qt::WindowFlags flags = h.form.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(h.form.cursor().shape(), Qt::CrossCursor);
        QVERIFY(!h.form.windowIcon().isNull());
    }

    void theNineHolesShowTheSamePixels()
    {
        ScriptedForm1 h;
        const QImage first = h.driver.hole(1)->grab().toImage();
        // ASSETS_DIR is a compile-time path. The file image is converted to the grab's format so
        // that only the pixels are compared.
        QCOMPARE(first, QImage(QStringLiteral(ASSETS_DIR "/hole.bmp")).convertToFormat(first.format()));
        for (int k = 2; k <= 9; ++k)
            QCOMPARE(h.driver.hole(k)->grab().toImage(), first);
    }

    void controlsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("start button") << "Command1" << QRect(3, 120, 112, 34);
        QTest::newRow("final panel") << "Label5" << QRect(3, 3, 166, 214);
        QTest::newRow("percent heading") << "Label4" << QRect(3, 174, 106, 43);
        QTest::newRow("percent") << "Label3" << QRect(108, 174, 46, 43);
        QTest::newRow("squirrels left") << "Label2" << QRect(69, 156, 46, 16);
        QTest::newRow("squirrels heading") << "Label1" << QRect(3, 156, 67, 16);
        // Image10 sits at hole 7's corner in this layout, and it is 36 pixels square against a
        // hole's 32 by 33.
        QTest::newRow("squirrel at hole 7") << "Image10" << QRect(6, 84, 36, 36);
        const int at[] = {6, 45, 84};
        for (int k = 1; k <= 9; ++k) {
            // The holes run row by row in a three-by-three grid. Hole 6, for example, gives column
            // (6-1)%3 = 2 and row (6-1)/3 = 1, so it sits at 84,45.
            const QRect hole(at[(k - 1) % 3], at[(k - 1) / 3], 32, 33);
            QTest::addRow("hole %d", k) << QStringLiteral("Image%1").arg(k) << hole;
        }
    }

    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        ScriptedForm1 h;
        const QWidget *control = h.form.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), pixels);
    }

    void startsWaitingForThePress()
    {
        ScriptedForm1 h;
        QVERIFY(!h.driver.startButton()->isHidden());
        QCOMPARE(h.driver.startButton()->text(), QStringLiteral("Let the Squirrel-killing BEGIN!"));
        QCOMPARE(h.driver.squirrelsHeading()->text(), QStringLiteral("Squirrels left:"));
        QCOMPARE(h.driver.squirrelsLeftLabel()->text(), QString());
        QCOMPARE(h.driver.percentLabel()->text(), QString());
        QCOMPARE(h.driver.percentHeading()->text(), QStringLiteral("Your % hit is:"));
        QVERIFY(h.driver.finalPanel()->isHidden());
        QVERIFY(h.driver.squirrel()->isHidden());
        QVERIFY(!h.driver.timer()->isActive());
        QCOMPARE(h.driver.timer()->interval(), 1000);
        // No number is drawn before a round begins.
        QCOMPARE(h.random.draws(), 0u);
    }

    void stackingPutsTheButtonOverLabelsOverTheSquirrelOverHoles()
    {
        ScriptedForm1 h;
        QStringList bottomUp;
        // The controls; screen readers' notification has neither name nor size.
        for (const QObject *child : h.form.children())
            if (child->isWidgetType() && !child->objectName().isEmpty())
                bottomUp << child->objectName();
        QCOMPARE(bottomUp,
                 (QStringList{"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8", "Image9",
                              "Image10", "Label1", "Label2", "Label3", "Label4", "Label5", "Command1"}));
    }

    // Measured with the program's own font, which initTestCase put in place.
    void captionsFitTheirControls_data() { addCaptionRows(); }

    void captionsFitTheirControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, maxLines);
        ScriptedForm1 h;
        const QString misfit = captionMisfit(h.form.findChild<QWidget *>(name), caption, maxLines);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }

    void pressingStartBeginsARoundAtTheLevelsBeat()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        h.pressStart();

        QVERIFY(h.driver.startButton()->isHidden());
        // The count shows 50 as soon as start is pressed, but no number is drawn and no squirrel
        // shows until the first tick.
        QCOMPARE(h.driver.squirrelsLeftLabel()->text(), QStringLiteral("50"));
        QVERIFY(h.driver.timer()->isActive());
        QCOMPARE(h.driver.timer()->interval(), 1000);
        QVERIFY(h.driver.squirrel()->isHidden());
        QCOMPARE(h.random.draws(), 0u);
    }

    void aHiddenStartButtonStartsNothing_data()
    {
        QTest::addColumn<int>("rounds");
        QTest::newRow("in a round") << 0;
        // Ten rounds with every pop-up hit bring the game to the final panel.
        QTest::newRow("on the final panel") << 10;
    }

    // A screen reader's press action, or any program, can still click it.
    void aHiddenStartButtonStartsNothing()
    {
        QFETCH(int, rounds);
        ScriptedForm1 h;
        QVERIFY(h.show());
        for (int round = 0; round < rounds; ++round)
            QVERIFY(h.driver.playRound(Game::RoundSize));
        // In the first case, two ticks move the round past its start before the snapshot is taken.
        if (rounds == 0) {
            h.pressStart();
            h.tick();
            h.tick();
        }
        QVERIFY(h.driver.startButton()->isHidden());
        // A snapshot of the game state and the timer. A programmatic click() on the hidden button
        // must leave both exactly as they were.
        const GameState before = h.driver.state();
        const bool timerRan = h.driver.timer()->isActive();

        h.driver.startButton()->click();
        QCOMPARE(h.driver.state(), before);
        QCOMPARE(h.driver.timer()->isActive(), timerRan);
        QVERIFY(h.driver.startButton()->isHidden());
    }

    void theTimerTicksTheRoundOn()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        h.pressStart();
        // Real timer ticks are blocked by the harness until this point. Here one real timeout has
        // to drive the round.
        h.noRealTicks.unblock();
        h.driver.timer()->setInterval(1); // the beat itself is the rules' business
        QSignalSpy ticks(h.driver.timer(), &Ticker::timeout);
        // With a 1 ms interval, a timeout arrives well within QSignalSpy::wait's default timeout.
        QVERIFY(ticks.wait());
        QCOMPARE(h.random.draws(), 1u);
        // After the first tick, one number has been drawn and the squirrel shows, yet the count
        // still reads 50.
        QCOMPARE(h.driver.squirrelsLeftLabel()->text(), QStringLiteral("50"));
        QVERIFY(h.driver.squirrel()->isVisible());
    }

    // Each level's beat as the window's kernel timer is armed with it when
    // the round starts, not only as the rules ask for it.
    void laterLevelsTickFaster_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("milliseconds");
        // Each level's beat is 1000 ms less 50 for each level above the first. Level 6, for
        // example, gives 1000 - 5 × 50 = 750.
        QTest::newRow("level 1") << 1 << 1000;
        QTest::newRow("level 2") << 2 << 950;
        QTest::newRow("level 6") << 6 << 750;
        QTest::newRow("level 10") << 10 << 550;
    }

    void laterLevelsTickFaster()
    {
        QFETCH(int, level);
        QFETCH(int, milliseconds);
        ScriptedForm1 h;
        QVERIFY(h.show());
        // Reaching level n takes n - 1 rounds with every pop-up hit.
        for (int round = 1; round < level; ++round)
            QVERIFY(h.driver.playRound(Game::RoundSize));
        QCOMPARE(h.driver.state().Level, level);
        h.pressStart();
        QVERIFY(h.driver.timer()->isActive());
        QCOMPARE(h.driver.timer()->interval(), milliseconds);
        // The Ticker holds a QSocketNotifier child. Its descriptor is read with timerfd_gettime to
        // see the interval the kernel was actually given.
        const auto *notifier = h.driver.timer()->findChild<QSocketNotifier *>();
        QVERIFY(notifier);
        itimerspec armed{};
        QCOMPARE(::timerfd_gettime(static_cast<int>(notifier->socket()), &armed), 0);
        // Converts the armed interval to milliseconds. For example, 0 s and 950000000 ns give 0 +
        // 950 = 950.
        QCOMPARE(armed.it_interval.tv_sec * 1000 + armed.it_interval.tv_nsec / 1'000'000, milliseconds);
    }

    void aPressOnTheSquirrelHitsItOnce()
    {
        ScriptedForm1 h;
        QVERIFY(h.showFirstPopUp());
        QVERIFY(h.driver.squirrel()->isVisible());

        h.pressAt(h.squirrelCentre());
        QVERIFY(h.driver.squirrel()->isHidden());
        h.pressAt(h.squirrelCentre()); // lands on the hole beneath
        QVERIFY(h.driver.finishRound());
        // One hit in a 50-squirrel round makes 2 percent. The second press did not count.
        QCOMPARE(h.driver.percentLabel()->text(), QStringLiteral("2"));
    }

    void aQuickSecondPressReportedAsDoubleClickStillHits()
    {
        ScriptedForm1 h;
        QVERIFY(h.showFirstPopUp());
        h.pressAt(h.squirrelCentre());
        h.tick(); // the same hole again
        QVERIFY(h.driver.squirrel()->isVisible());

        const QPointF at = h.squirrelCentre();
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, h.form.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                {});
        // The double-click is sent straight to the window handle, the way a quick second press
        // arrives from the window system.
        QApplication::sendEvent(h.form.windowHandle(), &doubleClick);
        QVERIFY(h.driver.squirrel()->isHidden());
        QVERIFY(h.driver.finishRound());
        // Two hits out of 50 give 4 percent.
        QCOMPARE(h.driver.percentLabel()->text(), QStringLiteral("4"));
    }

    // The first squirrel stands over hole 5, at 45,45 and 36 pixels square:
    // a press of the left button anywhere in that square hits, and nowhere
    // else; the other buttons never do.
    void aPressHitsOnlyInTheSquirrelsSquare_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("hits");
        // The squirrel covers 45 to 80 on each axis. The hole there ends at x 76 and y 77, so
        // 80,55 and 55,80 lie on the squirrel only.
        QTest::newRow("its top left") << QPoint(45, 45) << Qt::LeftButton << true;
        QTest::newRow("its right strip past the hole") << QPoint(80, 55) << Qt::LeftButton << true;
        QTest::newRow("its bottom strip past the hole") << QPoint(55, 80) << Qt::LeftButton << true;
        QTest::newRow("its bottom right") << QPoint(80, 80) << Qt::LeftButton << true;
        QTest::newRow("its centre, the right button") << QPoint(63, 63) << Qt::RightButton << false;
        QTest::newRow("its centre, the middle button") << QPoint(63, 63) << Qt::MiddleButton << false;
        QTest::newRow("a hole") << QPoint(22, 22) << Qt::LeftButton << false;
        QTest::newRow("the background") << QPoint(150, 30) << Qt::LeftButton << false;
        QTest::newRow("a label") << QPoint(20, 190) << Qt::LeftButton << false;
        // 20,100 lies in the squirrel's place when it stands at hole 7, but this squirrel is at
        // hole 5.
        QTest::newRow("the hidden squirrel's place") << QPoint(20, 100) << Qt::LeftButton << false;
    }

    void aPressHitsOnlyInTheSquirrelsSquare()
    {
        QFETCH(QPoint, point);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, hits);
        ScriptedForm1 h;
        QVERIFY(h.showFirstPopUp());
        QTest::mouseClick(h.form.windowHandle(), button, {}, point);
        // The squirrel hides exactly when the press counts as a hit.
        QCOMPARE(h.driver.squirrel()->isHidden(), hits);
        QVERIFY(h.driver.finishRound());
        QCOMPARE(h.driver.percentLabel()->text(), hits ? QStringLiteral("2") : QStringLiteral("0"));
    }

    void theRoundEndsWithTheButtonBackAndTheTimerStopped()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        h.pressStart();
        QVERIFY(h.driver.finishRound());
        QVERIFY(!h.driver.startButton()->isHidden());
        QVERIFY(!h.driver.timer()->isActive());
        QVERIFY(h.driver.squirrel()->isHidden());
        QCOMPARE(h.driver.squirrelsLeftLabel()->text(), QStringLiteral("0"));
        // One number is drawn per tick, plus one for the tick after the round's fiftieth pop-up,
        // which the next test shows is placed and hidden at once.
        QCOMPARE(h.random.draws(), 51u);
    }

    void theSquirrelPlacedAndHiddenInOneTickIsNeverDrawn()
    {
        ScriptedForm1 h;
        QVERIFY(h.showFirstPopUp());
        for (int tick = 2; tick <= 50; ++tick)
            h.tick();
        // Flushes paints left from earlier ticks, so the counter sees only what the final tick
        // causes.
        QCoreApplication::processEvents();
        // A fresh script sends the last pop-up to hole 1, away from hole 5. Any paint of it there
        // would show in hole 1's pixels.
        h.random = ScriptedRandom{{numberForHole(1)}}; // the 51st pop-up goes elsewhere

        int squirrelPaints = 0;
        PaintCounter counter(h.driver.squirrel(), squirrelPaints);
        h.tick();
        QCoreApplication::processEvents();
        QCOMPARE(squirrelPaints, 0);
        // Hole 1's square must still match the hole picture exactly, with no squirrel drawn in it.
        const QImage hole1 = h.form.grab(QRect(6, 6, 32, 33)).toImage();
        QCOMPARE(hole1, QImage(QStringLiteral(ASSETS_DIR "/hole.bmp")).convertToFormat(hole1.format()));
    }

    void passingLevel10CoversTheFieldWithTheZenPanel()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        for (int round = 1; round <= 9; ++round)
            QVERIFY(h.driver.playRound(50));
        QCOMPARE(h.driver.timer()->interval(), 600);
        // 41 hits out of 50 make 82 percent, which the level-up row below shows is enough to pass
        // a level.
        QVERIFY(h.driver.playRound(41));

        QVERIFY(h.driver.finalPanel()->isVisible());
        QCOMPARE(h.driver.finalPanel()->text(), QStringLiteral("Congratulations!  You have achieved Zen!"));
        for (const QLabel *label : h.driver.fieldLabels())
            QVERIFY(label->isHidden());
        QVERIFY(h.driver.startButton()->isHidden());
        QVERIFY(!h.driver.timer()->isActive());

        // 60,60 lies over hole 5, beneath the panel.
        h.pressAt(QPoint(60, 60)); // the panel takes the press and nothing happens
        QVERIFY(h.driver.finalPanel()->isVisible());
    }

    void pixelsAtTheStart()
    {
        ScriptedForm1 h;
        const QImage shot = h.form.grab().toImage();
        QCOMPARE(shot.size(), QSize(171, 218));
        QCOMPARE(shot.pixelColor(160, 10), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(160, 200), QColor(Qt::white));
        const int at[] = {6, 45, 84};
        for (int k = 0; k < 9; ++k) {
            const QPoint hole(at[k % 3], at[k / 3]);
            // The centre of each hole, at offset 16,17 from its corner, is black; a pixel just
            // inside the corner is white.
            QCOMPARE(shot.pixelColor(hole + QPoint(16, 17)), QColor(Qt::black));
            QCOMPARE(shot.pixelColor(hole + QPoint(1, 1)), QColor(Qt::white));
        }
    }

    void pixelsMidRoundShowTheSquirrelOverItsHole()
    {
        ScriptedForm1 h;
        QVERIFY(h.showFirstPopUp());
        // Both images are taken to RGB32 so that the comparison ignores format and alpha.
        const QImage shot = h.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage squirrel =
            QImage(QStringLiteral(ASSETS_DIR "/squirrel.jpg")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.copy(45, 45, 36, 36), squirrel);
        // 100,130 lies inside the start button's rectangle, 3,120 to 114,153.
        QCOMPARE(shot.pixelColor(100, 130), QColor(Qt::white)); // the button is gone
    }

    void pixelsOnTheFinalPanelAreRed()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        for (int round = 1; round <= 10; ++round)
            QVERIFY(h.driver.playRound(50));
        const QImage shot = h.form.grab().toImage();
        QCOMPARE(shot.pixelColor(85, 120), QColor(Qt::red));
        // 22,23 is the centre of hole 1, which is black at the start.
        QCOMPARE(shot.pixelColor(22, 23), QColor(Qt::red)); // no hole shows through
        // The panel begins at 3,3, so this pixel is the window's white border.
        QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::white));
    }

    // What a screen reader reads of each control in each state: its name,
    // and the heading that labels it; the bus itself, and what Orca makes
    // of it, are desktop_screen_reader's and desktop_orca's.
    void screenReadersReadEachValueBesideItsHeading_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("roundHits"); // rounds played whole, with their hits
        QTest::addColumn<bool>("inARound");        // then a round begun and its first tick
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("name");
        QTest::newRow("the start button") << "Command1" << QList<int>{} << false << ""
                                          << "Let the Squirrel-killing BEGIN!";
        QTest::newRow("squirrels left in a round") << "Label2" << QList<int>{} << true << "Squirrels left:"
                                                   << "50";
        QTest::newRow("no percentage yet") << "Label3" << QList<int>{} << true << "Your % hit is:"
                                           << "";
        QTest::newRow("the percentage") << "Label3" << QList<int>{0} << false << "Your % hit is:"
                                        << "0";
        // 41 hits out of 50 give 82 percent.
        QTest::newRow("the level-up") << "Label3" << QList<int>{41} << false
                                      << "Congrats!  You've reached the next level!"
                                      << "82";
        // Ten rounds with all 50 hits end on the final panel.
        QTest::newRow("the final panel") << "Label5" << QList<int>(10, 50) << false << ""
                                         << "Congratulations!  You have achieved Zen!";
    }

    void screenReadersReadEachValueBesideItsHeading()
    {
        QFETCH(QString, control);
        QFETCH(QList<int>, roundHits);
        QFETCH(bool, inARound);
        QFETCH(QString, heading);
        QFETCH(QString, name);
        ScriptedForm1 h;
        QVERIFY(h.reach(roundHits, inARound));
        QWidget *widget = h.form.findChild<QWidget *>(control);
        QVERIFY(widget);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(read->text(QAccessible::Name), name);
        QStringList headings;
        // Each label relation gives a heading. Joining them with '|' makes none, one or several
        // headings into a single string to compare, and no heading gives an empty one.
        for (const auto &[label, relation] : read->relations(QAccessible::Label))
            headings << label->text(QAccessible::Name);
        QCOMPARE(headings.join(u'|'), heading);
    }

    // At each turn of the game the focus moves to the control that tells
    // the new state, after a notification of what no focus says; a hidden
    // button has neither the focus nor a press action.
    void screenReadersFollowTheGame_data()
    {
        QTest::addColumn<QList<int>>("roundHits");
        QTest::addColumn<bool>("inARound");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("notification"); // the last one shown, if any
        QTest::newRow("at the start") << QList<int>{} << false << "Command1"
                                      << "";
        QTest::newRow("a round started") << QList<int>{} << true << "Label2"
                                         << "Round started";
        // Three hits out of 50 give 6 percent.
        QTest::newRow("a round ended") << QList<int>{3} << false << "Command1"
                                       << "Your % hit is: 6";
        QTest::newRow("the next round started") << QList<int>{3} << true << "Label2"
                                                << "Round started";
        QTest::newRow("a level reached") << QList<int>{41} << false << "Command1"
                                         << "Congrats!  You've reached the next level! 82";
        QTest::newRow("the final panel") << QList<int>(10, 50) << false << "Label5"
                                         << "Round started";
    }

    void screenReadersFollowTheGame()
    {
        QFETCH(QList<int>, roundHits);
        QFETCH(bool, inARound);
        QFETCH(QString, focused);
        QFETCH(QString, notification);
        ScriptedForm1 h;
        QVERIFY(h.reach(roundHits, inARound));
        QVERIFY(h.form.focusWidget());
        QCOMPARE(h.form.focusWidget()->objectName(), focused);

        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&h.form);
        QStringList shown;
        // Only notifications that are not invisible count, so the result is the text currently
        // shown, or empty.
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface *child = window->child(i);
                child->role() == QAccessible::Notification && !child->state().invisible)
                shown << child->text(QAccessible::Name);
        QCOMPARE(shown.join(u'|'), notification);

        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(h.driver.startButton());
        const bool buttonShows = h.driver.startButton()->isVisible();
        // The press action and the focus must both be present when the button shows, and both
        // absent when it is hidden.
        QCOMPARE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 buttonShows);
        QCOMPARE(button->state().focused, buttonShows);
    }
};

} // namespace pippanook

// QTEST_MAIN constructs the QApplication itself, which is why the appearance is applied in
// initTestCase rather than before.
QTEST_MAIN(pippanook::Form1Test)
#include "form1_test.moc"
