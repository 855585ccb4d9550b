// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace pippanook {

// Every time in the kit and the benchmarks is read from CLOCK_MONOTONIC, the clock that
// Qt's timers and timerfd run on, in nanoseconds.
inline std::int64_t nowNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline constexpr std::int64_t NanosPerMilli = 1'000'000;

inline void sleepUntilNanos(std::int64_t when)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(when)));
}

} // namespace pippanook
