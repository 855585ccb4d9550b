// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pippanook {

struct ChildExit {
    int status;   // as waitpid gives it
    long peakKiB; // the kernel's VmHWM of the process when it ended
};

// A program started with posix_spawn, so that its start is timed from our
// side and its end gives its peak memory through wait4.
class ChildProcess {
public:
    // stdout goes to a pipe when captured, else with stderr to `logFd`
    // (-1: both are inherited).
    ChildProcess(const std::vector<std::string> &argv, bool captureOutput, int logFd);
    ~ChildProcess(); // kills it if it still runs
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return pid_; }
    std::string readOutput(); // to the end of the captured stdout
    std::optional<ChildExit> waitExit(std::int64_t deadline);
    void kill();

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

} // namespace pippanook
