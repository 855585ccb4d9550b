// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "stop_signals.h"

#include "startup_guard.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace pippanook {

namespace {

// Uses only write and _exit, which are safe inside a signal handler; the status is 128 plus the
// signal, so 130 for SIGINT and 143 for SIGTERM.
void stop(int signal)
{
    const char *line = signal == SIGINT ? "Pippanook: stopped by SIGINT.\n" : "Pippanook: stopped by SIGTERM.\n";
    // A failed write is ignored, since the handler exits next anyway.
    [[maybe_unused]] const auto written = ::write(StartupGuard::stderrDescriptor(), line, std::strlen(line));
    ::_exit(128 + signal);
}

} // namespace

void stopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    // Both signals share one handler, with no signals blocked while it runs.
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

} // namespace pippanook
