// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "tick_rounds.h"

#include "child_process.h"
#include "monotonic_clock.h"

#include <sys/wait.h>

#include <sstream>

namespace pippanook {

RoundFigures runTickRounds(const std::string &tickRound, int logFd)
{
    RoundFigures figures;
    ChildProcess child({tickRound}, true, logFd);
    std::istringstream lines(child.readOutput());
    // The output is read first; the exit is then awaited for up to 5 s.
    const auto exit = child.waitExit(nowNanos() + 5000 * NanosPerMilli);
    // Only a normal exit with status 0 counts as complete; the lines already read are parsed
    // either way.
    figures.complete = exit && WIFEXITED(exit->status) && WEXITSTATUS(exit->status) == 0;

    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "ticks") {
            int interval = 0;
            std::string source;
            words >> interval >> source;
            // operator[] creates the entry on its first use, keyed for example {550, "timerfd"}; a
            // repeated key appends to the same list.
            std::vector<double> &errors = figures.tickErrors[{interval, source}];
            // Reads numbers until the line ends, so 1500000 ns becomes 1.5 ms.
            for (long long ns = 0; words >> ns;)
                errors.push_back(static_cast<double>(ns) / NanosPerMilli);
        } else if (what == "click") {
            int interval = 0;
            long long ns = 0;
            words >> interval >> ns;
            // A later line for the same interval overwrites the earlier one.
            figures.clickToTimer[interval] = static_cast<double>(ns) / NanosPerMilli;
        } else if (what == "press") {
            std::string target;
            long long ns = 0;
            words >> target >> ns;
            (target == "start" ? figures.startToScreen : figures.squirrelToScreen)
                .push_back(static_cast<double>(ns) / NanosPerMilli);
        } else if (what == "unseen") {
            words >> figures.unseenPresses;
        }
    }
    return figures;
}

} // namespace pippanook
