// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pippanook {

// What tick_round measured, in ms.
struct RoundFigures {
    // (interval, "game" | "coarse" | "timerfd") -> the error of ticks 1..51
    std::map<std::pair<int, std::string>, std::vector<double>> tickErrors;
    std::map<int, double> clickToTimer; // interval -> from the click to Timer1 started
    std::vector<double> startToScreen;
    std::vector<double> squirrelToScreen;
    int unseenPresses = 0;
    bool complete = false;
};

RoundFigures runTickRounds(const std::string &tickRound, int logFd);

} // namespace pippanook
