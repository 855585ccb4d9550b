// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "stop_signals.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace pippanook {

namespace {

// Taken before the start-up guard holds descriptor 2 as a pipe, so that the
// line reaches the person even then.
int stderrAtStart = STDERR_FILENO;

void stop(int signal)
{
    const char *line = signal == SIGINT ? "Pippanook: stopped by SIGINT.\n" : "Pippanook: stopped by SIGTERM.\n";
    [[maybe_unused]] const auto written = ::write(stderrAtStart, line, std::strlen(line));
    std::_Exit(128 + signal); // a signal handler makes async-signal-safe calls only
}

} // namespace

void stopOnSignals()
{
    if (const int copy = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3); copy >= 0)
        stderrAtStart = copy;
    struct sigaction action {};
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

} // namespace pippanook
