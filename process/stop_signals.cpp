// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "stop_signals.h"

#include "stderr_capture.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace pippanook {

namespace {

void stop(int signal)
{
    const char *line = signal == SIGINT ? "Pippanook: stopped by SIGINT.\n" : "Pippanook: stopped by SIGTERM.\n";
    [[maybe_unused]] const auto written = ::write(StderrCapture::realStderr(), line, std::strlen(line));
    std::_Exit(128 + signal); // a signal handler makes async-signal-safe calls only
}

} // namespace

void stopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

} // namespace pippanook
