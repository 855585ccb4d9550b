// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// A thousand rounds through the game's own window code in this process, with
// presses where a player would make them, and what the process's resident
// memory did meanwhile. Prints, for the driver:
//   resident ROUND KIB   after round 10, and after the last

#include "appearance.h"
#include "form1.h"
#include "form1_driver.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace {

constexpr int Rounds = 1000;
constexpr int SettledRound = 10; // by then every picture and font is loaded

long residentKiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace pippanook;
    QApplication app(argc, argv);
    setApplicationAppearance(app);
    std::mt19937 chance(1213);
    std::uniform_real_distribution<float> unit(0.0F, 0.99F);
    Form1 form([&] { return unit(chance); });
    Form1Driver driver(form);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    // A skill low enough to level up now and then but never reach the final panel.
    std::bernoulli_distribution hit(0.6);
    for (int round = 1; round <= Rounds; ++round) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, driver.startButton()->geometry().center());
        const bool ended = driver.finishRound([&](int) {
            QCoreApplication::processEvents(); // paints, as the event loop would between ticks
            if (hit(chance))
                QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, driver.squirrel()->geometry().center());
        });
        QCoreApplication::processEvents();
        if (!ended || driver.finalPanel()->isVisible())
            return 1;
        if (round == SettledRound || round == Rounds)
            std::printf("resident %d %ld\n", round, residentKiB());
    }
    return 0;
}
