// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "ticker.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/timerfd.h>
#include <unistd.h>

namespace pippanook {

namespace {

timespec fromMilliseconds(int milliseconds)
{
    return {milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
}

} // namespace

Ticker::Ticker(QObject *parent) : QObject(parent)
{
    descriptor_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    // Only short of descriptors or memory, ruled out at start; no game without it.
    if (descriptor_ < 0) {
        std::perror("Pippanook: cannot make the game's timer");
        std::exit(1);
    }
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Ticker::expired);
}

Ticker::~Ticker()
{
    ::close(descriptor_);
}

void Ticker::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (active_)
        start();
}

void Ticker::start()
{
    active_ = true;
    // An interval of 0 would disarm a timerfd; QTimer ticks as fast as it can.
    const timespec period = fromMilliseconds(std::max(interval_, 1));
    const itimerspec schedule{period, period};
    ::timerfd_settime(descriptor_, 0, &schedule, nullptr);
}

void Ticker::stop()
{
    active_ = false;
    const itimerspec disarmed{};
    ::timerfd_settime(descriptor_, 0, &disarmed, nullptr);
    std::uint64_t missed = 0;
    [[maybe_unused]] const auto drained = ::read(descriptor_, &missed, sizeof missed);
}

// Missed ticks come as one, as with QTimer: a late squirrel beats a burst. A late
// tick starts the beat anew, so what it shows stays up a whole interval.
void Ticker::expired()
{
    std::uint64_t expirations = 0;
    if (::read(descriptor_, &expirations, sizeof expirations) != sizeof expirations || !active_)
        return;
    itimerspec left{};
    ::timerfd_gettime(descriptor_, &left);
    const std::int64_t period = std::int64_t{std::max(interval_, 1)} * 1'000'000;
    const std::int64_t late = period - (left.it_value.tv_sec * 1'000'000'000 + left.it_value.tv_nsec);
    // Far beyond the usual lateness, a fraction of a millisecond.
    if (expirations > 1 || late > period / 10)
        start();
    emit timeout();
}

} // namespace pippanook
