// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "appearance.h"
#include "caption_fit.h"
#include "form1_harness.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

namespace pippanook {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget *widget, int &count) : count_(count) { widget->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        count_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int &count_;
};

// The window as the player sees it, headless.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { applyAppearance(*qApp); }

    void windowIsFixedAndTitled()
    {
        Form1Harness h;
        QCOMPARE(h.form.windowTitle(), QStringLiteral("Pippanook"));
        QCOMPARE(h.form.size(), QSize(171, 218));
        QCOMPARE(h.form.minimumSize(), h.form.maximumSize());
        const Qt::WindowFlags flags = h.form.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(h.form.cursor().shape(), Qt::CrossCursor);
        QVERIFY(!h.form.windowIcon().isNull());
    }

    // A missing image plugin gives a silently empty picture, not an error.
    void picturesDecodeFromTheProgramAtTheirSizes_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("hole") << ":/pictures/hole.bmp" << QSize(32, 33);
        QTest::newRow("squirrel") << ":/pictures/squirrel.jpg" << QSize(36, 36);
    }

    void picturesDecodeFromTheProgramAtTheirSizes()
    {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        QCOMPARE(QImage(resource).size(), size);
    }

    void theNineHolesShowTheSamePixels()
    {
        Form1Harness h;
        const QImage first = h.driver.hole(1)->grab().toImage();
        QCOMPARE(first, QImage(QStringLiteral(":/pictures/hole.bmp")).convertToFormat(first.format()));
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
        QTest::newRow("squirrel at hole 7") << "Image10" << QRect(6, 84, 36, 36);
        const int at[] = {6, 45, 84};
        for (int k = 1; k <= 9; ++k) {
            const QRect hole(at[(k - 1) % 3], at[(k - 1) / 3], 32, 33);
            QTest::addRow("hole %d", k) << QStringLiteral("Image%1").arg(k) << hole;
        }
    }

    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        Form1Harness h;
        const QWidget *control = h.form.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), pixels);
    }

    void startsWaitingForThePress()
    {
        Form1Harness h;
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
        QCOMPARE(h.random.draws(), 0u);
    }

    void stackingPutsTheButtonOverLabelsOverTheSquirrelOverHoles()
    {
        Form1Harness h;
        QStringList bottomUp;
        for (const QObject *child : h.form.children())
            if (child->isWidgetType())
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
        Form1Harness h;
        const QString misfit = captionMisfit(h.form.findChild<QWidget *>(name), caption, maxLines);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }

    void pressingStartBeginsARoundAtTheLevelsBeat()
    {
        Form1Harness h;
        QVERIFY(h.show());
        h.pressStart();

        QVERIFY(h.driver.startButton()->isHidden());
        QCOMPARE(h.driver.squirrelsLeftLabel()->text(), QStringLiteral("50"));
        QVERIFY(h.driver.timer()->isActive());
        QCOMPARE(h.driver.timer()->interval(), 1000);
        QVERIFY(h.driver.squirrel()->isHidden());
        QCOMPARE(h.random.draws(), 0u);
    }

    void theKeyboardPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }

    void theKeyboardPressesTheFocusedButton()
    {
        QFETCH(int, key);
        Form1Harness h;
        QVERIFY(h.show());
        h.driver.startButton()->setFocus();
        QTest::keyClick(h.driver.startButton(), Qt::Key(key));
        QVERIFY(h.driver.startButton()->isHidden());
    }

    void aHiddenStartButtonStartsNothing_data()
    {
        QTest::addColumn<int>("rounds");
        QTest::newRow("in a round") << 0;
        QTest::newRow("on the final panel") << 10;
    }

    // A screen reader's press action, or any program, can still click it.
    void aHiddenStartButtonStartsNothing()
    {
        QFETCH(int, rounds);
        Form1Harness h;
        QVERIFY(h.show());
        for (int round = 0; round < rounds; ++round)
            QVERIFY(h.driver.playRound(Game::RoundSize));
        if (rounds == 0) {
            h.pressStart();
            h.tick();
            h.tick();
        }
        QVERIFY(h.driver.startButton()->isHidden());
        const GameState before = h.driver.state();
        const bool timerRan = h.driver.timer()->isActive();

        h.driver.startButton()->click();
        QCOMPARE(h.driver.state(), before);
        QCOMPARE(h.driver.timer()->isActive(), timerRan);
        QVERIFY(h.driver.startButton()->isHidden());
    }

    void theTimerTicksTheRoundOn()
    {
        Form1Harness h;
        QVERIFY(h.show());
        h.pressStart();
        h.driver.timer()->setInterval(1); // the beat itself is the rules' business
        QSignalSpy ticks(h.driver.timer(), &Ticker::timeout);
        QVERIFY(ticks.wait());
        QCOMPARE(h.random.draws(), 1u);
        QCOMPARE(h.driver.squirrelsLeftLabel()->text(), QStringLiteral("50"));
        QVERIFY(h.driver.squirrel()->isVisible());
    }

    void aPressOnTheSquirrelHitsItOnce()
    {
        Form1Harness h;
        QVERIFY(h.showFirstPopUp());
        QCOMPARE(h.driver.squirrel()->geometry(), QRect(45, 45, 36, 36));
        QVERIFY(h.driver.squirrel()->isVisible());

        h.pressAt(h.squirrelCentre());
        QVERIFY(h.driver.squirrel()->isHidden());
        h.pressAt(h.squirrelCentre()); // lands on the hole beneath
        QVERIFY(h.driver.finishRound());
        QCOMPARE(h.driver.percentLabel()->text(), QStringLiteral("2"));
    }

    void aPressAnywhereInTheSquirrelsSquareHits_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("right strip past the hole") << QPoint(35, 10);
        QTest::newRow("bottom strip past the hole") << QPoint(10, 35);
        QTest::newRow("bottom right") << QPoint(35, 35);
    }

    void aPressAnywhereInTheSquirrelsSquareHits()
    {
        QFETCH(QPoint, offset);
        Form1Harness h;
        QVERIFY(h.showFirstPopUp());
        h.pressAt(h.driver.squirrel()->geometry().topLeft() + offset);
        QVERIFY(h.driver.squirrel()->isHidden());
    }

    void aQuickSecondPressReportedAsDoubleClickStillHits()
    {
        Form1Harness h;
        QVERIFY(h.showFirstPopUp());
        h.pressAt(h.squirrelCentre());
        h.tick(); // the same hole again
        QVERIFY(h.driver.squirrel()->isVisible());

        const QPointF at = h.squirrelCentre();
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, h.form.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                {});
        QApplication::sendEvent(h.form.windowHandle(), &doubleClick);
        QVERIFY(h.driver.squirrel()->isHidden());
        QVERIFY(h.driver.finishRound());
        QCOMPARE(h.driver.percentLabel()->text(), QStringLiteral("4"));
    }

    void pressesElsewhereDoNothing_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("a hole") << QPoint(22, 22);
        QTest::newRow("the background") << QPoint(150, 30);
        QTest::newRow("a label") << QPoint(20, 190);
        QTest::newRow("the hidden squirrel's place") << QPoint(20, 100);
    }

    void pressesElsewhereDoNothing()
    {
        QFETCH(QPoint, point);
        Form1Harness h;
        QVERIFY(h.showFirstPopUp());
        h.pressAt(point);
        QVERIFY(h.driver.squirrel()->isVisible());
        QVERIFY(h.driver.finishRound());
        QCOMPARE(h.driver.percentLabel()->text(), QStringLiteral("0"));
    }

    void theRoundEndsWithTheButtonBackAndTheTimerStopped()
    {
        Form1Harness h;
        QVERIFY(h.show());
        h.pressStart();
        QVERIFY(h.driver.finishRound());
        QVERIFY(!h.driver.startButton()->isHidden());
        QVERIFY(!h.driver.timer()->isActive());
        QVERIFY(h.driver.squirrel()->isHidden());
        QCOMPARE(h.driver.squirrelsLeftLabel()->text(), QStringLiteral("0"));
        QCOMPARE(h.random.draws(), 51u);
    }

    void theSquirrelPlacedAndHiddenInOneTickIsNeverDrawn()
    {
        Form1Harness h;
        QVERIFY(h.showFirstPopUp());
        for (int tick = 2; tick <= 50; ++tick)
            h.tick();
        QCoreApplication::processEvents();
        h.random = ScriptedRandom{{numberForHole(1)}}; // the 51st pop-up goes elsewhere

        int squirrelPaints = 0;
        PaintCounter counter(h.driver.squirrel(), squirrelPaints);
        h.tick();
        QCoreApplication::processEvents();
        QCOMPARE(squirrelPaints, 0);
        const QImage hole1 = h.form.grab(QRect(6, 6, 32, 33)).toImage();
        QCOMPARE(hole1, QImage(QStringLiteral(":/pictures/hole.bmp")).convertToFormat(hole1.format()));
    }

    void passingLevel10CoversTheFieldWithTheZenPanel()
    {
        Form1Harness h;
        QVERIFY(h.show());
        for (int round = 1; round <= 9; ++round)
            QVERIFY(h.driver.playRound(50));
        QCOMPARE(h.driver.timer()->interval(), 600);
        QVERIFY(h.driver.playRound(41));

        QVERIFY(h.driver.finalPanel()->isVisible());
        QCOMPARE(h.driver.finalPanel()->text(), QStringLiteral("Congratulations!  You have achieved Zen!"));
        for (const QLabel *label : h.driver.fieldLabels())
            QVERIFY(label->isHidden());
        QVERIFY(h.driver.startButton()->isHidden());
        QVERIFY(!h.driver.timer()->isActive());

        h.pressAt(QPoint(60, 60)); // the panel takes the press and nothing happens
        QVERIFY(h.driver.finalPanel()->isVisible());
    }

    void pixelsAtTheStart()
    {
        Form1Harness h;
        const QImage shot = h.form.grab().toImage();
        QCOMPARE(shot.size(), QSize(171, 218));
        QCOMPARE(shot.pixelColor(160, 10), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(160, 200), QColor(Qt::white));
        const int at[] = {6, 45, 84};
        for (int k = 0; k < 9; ++k) {
            const QPoint hole(at[k % 3], at[k / 3]);
            QCOMPARE(shot.pixelColor(hole + QPoint(16, 17)), QColor(Qt::black));
            QCOMPARE(shot.pixelColor(hole + QPoint(1, 1)), QColor(Qt::white));
        }
    }

    void pixelsMidRoundShowTheSquirrelOverItsHole()
    {
        Form1Harness h;
        QVERIFY(h.showFirstPopUp());
        const QImage shot = h.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage squirrel = QImage(QStringLiteral(":/pictures/squirrel.jpg")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(squirrel.size(), QSize(36, 36));
        QCOMPARE(shot.copy(45, 45, 36, 36), squirrel);
        QCOMPARE(shot.pixelColor(100, 130), QColor(Qt::white)); // the button is gone
    }

    void pixelsOnTheFinalPanelAreRed()
    {
        Form1Harness h;
        QVERIFY(h.show());
        for (int round = 1; round <= 10; ++round)
            QVERIFY(h.driver.playRound(50));
        const QImage shot = h.form.grab().toImage();
        QCOMPARE(shot.pixelColor(85, 120), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(22, 23), QColor(Qt::red)); // no hole shows through
        QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::white));
    }

    void screenReadersHearEachCaptionWithItsNumber()
    {
        Form1Harness h;
        QVERIFY(h.show());
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(h.driver.startButton());
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Let the Squirrel-killing BEGIN!"));

        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(h.driver.startButton()->isHidden()); // the press is animated
        h.tick();
        QCOMPARE(spokenName(h.driver.squirrelsLeftLabel()), QStringLiteral("Squirrels left: 50"));
        QCOMPARE(spokenName(h.driver.percentLabel()), QStringLiteral("Your % hit is: "));

        QVERIFY(h.driver.finishRound());
        QCOMPARE(spokenName(h.driver.percentLabel()), QStringLiteral("Your % hit is: 0"));
        for (int round = 1; round <= 10; ++round)
            QVERIFY(h.driver.playRound(50));
        QCOMPARE(spokenName(h.driver.finalPanel()), QStringLiteral("Congratulations!  You have achieved Zen!"));
    }

    void screenReadersHearTheLevelUpWithThePercentage()
    {
        Form1Harness h;
        QVERIFY(h.driver.playRound(41));
        QCOMPARE(spokenName(h.driver.percentLabel()), QStringLiteral("Congrats!  You've reached the next level! 82"));
    }

private:
    static QString spokenName(QWidget *widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
};

} // namespace pippanook

QTEST_MAIN(pippanook::Form1Test)
#include "form1_test.moc"
