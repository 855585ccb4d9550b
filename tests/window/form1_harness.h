#pragma once

#include "form1.h"
#include "scripted_random.h"
#include "ticker.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// A window whose holes come from a script, with the moves a player makes.
// Ticks are run straight away instead of waiting for the timer.
struct Form1Harness {
    ScriptedRandom random{{numberForHole(5)}};
    Form1 form{[this] { return random.next(); }};

    QPushButton *command1() const { return form.findChild<QPushButton *>("Command1"); }
    QLabel *label(int n) const { return form.findChild<QLabel *>(QStringLiteral("Label%1").arg(n)); }
    QWidget *image(int n) const { return form.findChild<QWidget *>(QStringLiteral("Image%1").arg(n)); }
    Ticker *timer1() const { return form.findChild<Ticker *>("Timer1"); }

    void tick() { QMetaObject::invokeMethod(&form, "Timer1_Timer"); }

    bool show()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }

    // A press as the mouse makes it: through the window, to whatever shows there.
    void pressAt(QPoint point) { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, point); }

    void pressStart() { pressAt(command1()->geometry().center()); }

    // Shows the window, presses start and lets the first squirrel pop up.
    bool showFirstPopUp()
    {
        if (!show())
            return false;
        pressStart();
        tick();
        return true;
    }

    QPoint squirrelCentre() const { return image(10)->geometry().center(); }

    // Plays a round straight through the handlers, hitting the first `hits` pop-ups.
    void playRound(int hits)
    {
        QMetaObject::invokeMethod(&form, "Command1_Click");
        for (int tick = 1; tick <= 50; ++tick) {
            this->tick();
            if (tick <= hits)
                QMetaObject::invokeMethod(&form, "Image10_Click");
        }
        tick();
    }
};
