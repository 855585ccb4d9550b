// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// The game's window in this process, through real presses: a round at 1000 ms,
// then one at 550 ms (level 10, reached through the handlers), each tick timed
// from the button's release that started it. Prints, for the driver:
//   ticks INTERVAL game|coarse|timerfd E1 ... E51   tick errors in ns
//   click INTERVAL NS                               click to the end of its handler
//   press start|squirrel NS                         press to new pixels
//   unseen N                                        presses that never showed

#include "appearance.h"
#include "form1.h"
#include "form1_driver.h"
#include "monotonic_clock.h"
#include "press_worker.h"
#include "ticker.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pippanook {

namespace {

constexpr std::int64_t PressAfterTick = 150 * NanosPerMilli;

// Times events as they reach the timer's kernel-timer notifier and the button,
// before Qt acts on them.
class RoundClock : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::SockAct) {
            ticks.push_back(nowNanos());
        } else if (event->type() == QEvent::MouseButtonRelease && armed) {
            // The button's click, on this release, starts the round's timer.
            startedAt = nowNanos();
            ticks.clear();
            armed = false;
        }
        return false;
    }

    bool armed = false;
    std::int64_t startedAt = 0;
    std::int64_t handledAt = 0; // the click's handler has returned: Timer1 runs
    std::vector<std::int64_t> ticks;
};

PixelRect rectOf(const QWidget *widget)
{
    const QRect r = widget->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

// Plays whole rounds through the handlers, hitting every squirrel, up to level 10.
bool climbToLevel10(Form1Driver &driver)
{
    while (driver.state().Level < 10)
        if (!driver.playRound(Game::RoundSize))
            return false;
    return true;
}

} // namespace

} // namespace pippanook

int main(int argc, char **argv)
{
    using namespace pippanook;
    QApplication app(argc, argv);
    setApplicationAppearance(app);

    Form1 form{EntropyRandom{}};
    Form1Driver driver{form};
    Ticker *timer1 = driver.timer();
    QPushButton *command1 = driver.startButton();
    QWidget *squirrel = driver.squirrel();
    form.show();

    PressWorker worker(static_cast<xcb_window_t>(form.winId()), TICK_REFERENCE);
    RoundClock clock;
    for (QObject *engine : timer1->children())
        engine->installEventFilter(&clock);
    command1->installEventFilter(&clock);

    // Connected after the form's own handler, which starts Timer1 as its last step.
    QObject::connect(command1, &QPushButton::clicked, &form, [&] { clock.handledAt = nowNanos(); });

    auto startRound = [&](int interval) {
        clock.armed = true;
        worker.pressStart(rectOf(command1), interval);
    };

    bool secondRound = false;
    auto endRound = [&] {
        const int interval = timer1->interval();
        std::printf("ticks %d game", interval);
        for (int k = 1; k <= Game::TicksPerRound; ++k)
            std::printf(" %lld",
                        static_cast<long long>(clock.ticks[static_cast<std::size_t>(k - 1)] -
                                               (clock.startedAt + std::int64_t{k} * interval * NanosPerMilli)));
        std::printf("\nclick %d %lld\n", interval, static_cast<long long>(clock.handledAt - clock.startedAt));
        worker.collectReferences();
        if (!secondRound) {
            secondRound = true;
            if (!climbToLevel10(driver)) {
                std::fprintf(stderr, "tick_round: the rounds through the handlers did not reach level 10\n");
                std::_Exit(1); // the press worker's thread runs: exit() would destroy statics under it
            }
            QTimer::singleShot(500, &form, [&] { startRound(550); });
            return;
        }
        worker.finish();
        for (const std::string &line : worker.referenceLines)
            std::printf("%s\n", line.c_str());
        for (const std::int64_t ns : worker.startToScreen)
            std::printf("press start %lld\n", static_cast<long long>(ns));
        for (const std::int64_t ns : worker.squirrelToScreen)
            std::printf("press squirrel %lld\n", static_cast<long long>(ns));
        std::printf("unseen %d\n", worker.unseenPresses);
        app.quit();
    };

    // Connected after the form's own handler, so the squirrel is already placed.
    QObject::connect(timer1, &Ticker::timeout, &form, [&] {
        if (squirrel->isVisible())
            worker.pressSquirrel(rectOf(squirrel), clock.ticks.back() + PressAfterTick);
        if (clock.ticks.size() == Game::TicksPerRound)
            QTimer::singleShot(0, &form, endRound);
    });

    QTimer::singleShot(700, &form, [&] { startRound(1000); });
    // A round that never starts or ends must not hang the bench.
    QTimer::singleShot(150'000, &form, [] {
        std::fprintf(stderr, "tick_round: the rounds did not end in time\n");
        std::_Exit(1);
    });
    return app.exec();
}
