// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "form1.h"
#include "form1_driver.h"
#include "scripted_random.h"
#include "ticker.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

namespace pippanook {

// A Form1 whose holes come from a script, with the moves a player makes, for
// Qt Test programs. Ticks run straight away instead of waiting for the timer,
// whose own ticks are blocked: one due as the process stalls under load
// would be a tick too many.
struct ScriptedForm1 {
    ScriptedRandom random{{numberForHole(5)}};
    Form1 form{[this] { return random.next(); }};
    Form1Driver driver{form};
    QSignalBlocker noRealTicks{driver.timer()};

    void tick() { driver.Timer1_Timer(); }

    bool show()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }

    // A press as the mouse makes it: through the window, to whatever shows there.
    void pressAt(QPoint point) { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, point); }

    void pressStart() { pressAt(driver.startButton()->geometry().center()); }

    // Shows the window, presses start and lets the first squirrel pop up.
    bool showFirstPopUp()
    {
        if (!show())
            return false;
        pressStart();
        tick();
        return !driver.squirrel()->isHidden();
    }

    // Shows the window, plays rounds with these hits, and may start the next
    // with its first pop-up.
    bool reach(const QList<int> &roundHits, bool inARound)
    {
        if (!show())
            return false;
        for (const int hits : roundHits)
            if (!driver.playRound(hits))
                return false;
        if (inARound) {
            pressStart();
            tick();
        }
        return true;
    }

    QPoint squirrelCentre() const { return driver.squirrel()->geometry().center(); }
};

} // namespace pippanook
