// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// The ticks the game's timer is held against, run beside it:
//   tick_reference coarse INTERVAL_MS COUNT   Qt's default (coarse) QTimer
//   tick_reference precise INTERVAL_MS COUNT  Qt's precise QTimer
//   tick_reference timerfd INTERVAL_MS COUNT  a kernel timerfd, the floor
// Prints "ticks INTERVAL KIND E1 ... ECOUNT", each the tick's error in ns
// against start + k x interval.

#include "monotonic_clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace pippanook {

namespace {

// Both return the start followed by one time for each tick.
std::vector<std::int64_t> qtTicks(int argc, char **argv, int interval, int count, Qt::TimerType type)
{
    QCoreApplication app(argc, argv);
    std::vector<std::int64_t> at;
    QTimer timer;
    timer.setTimerType(type);
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        at.push_back(nowNanos());
        if (static_cast<int>(at.size()) > count)
            app.quit();
    });
    at.push_back(nowNanos());
    timer.start(interval);
    app.exec();
    return at;
}

std::vector<std::int64_t> timerfdTicks(int interval, int count)
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (fd < 0) {
        std::perror("timerfd_create");
        std::exit(1);
    }
    const std::int64_t start = nowNanos();
    const std::int64_t step = std::int64_t{interval} * NanosPerMilli;
    const std::int64_t first = start + step;
    itimerspec schedule{};
    schedule.it_value = {static_cast<time_t>(first / 1'000'000'000), static_cast<long>(first % 1'000'000'000)};
    schedule.it_interval = {static_cast<time_t>(step / 1'000'000'000), static_cast<long>(step % 1'000'000'000)};
    timerfd_settime(fd, TFD_TIMER_ABSTIME, &schedule, nullptr);

    std::vector<std::int64_t> at{start};
    while (static_cast<int>(at.size()) <= count) {
        std::uint64_t expirations = 0;
        if (read(fd, &expirations, sizeof expirations) != sizeof expirations)
            break;
        const std::int64_t now = nowNanos();
        for (std::uint64_t i = 0; i < expirations; ++i)
            at.push_back(now);
    }
    close(fd);
    return at;
}

} // namespace

} // namespace pippanook

int main(int argc, char **argv)
{
    using namespace pippanook;
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "coarse" && kind != "precise" && kind != "timerfd") {
        std::fprintf(stderr, "usage: tick_reference coarse|precise|timerfd INTERVAL_MS COUNT\n");
        return 2;
    }
    const int interval = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    const std::vector<std::int64_t> at =
        kind == "timerfd" ? timerfdTicks(interval, count)
                          : qtTicks(argc, argv, interval, count, kind == "coarse" ? Qt::CoarseTimer : Qt::PreciseTimer);

    std::printf("ticks %d %s", interval, argv[1]);
    for (int k = 1; k <= count && k < static_cast<int>(at.size()); ++k)
        std::printf(" %lld", static_cast<long long>(at[k] - (at[0] + std::int64_t{k} * interval * NanosPerMilli)));
    std::printf("\n");
    return 0;
}
