// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <vector>

namespace pippanook {

// A busy loop on every core at the usual priority, as a player's machine
// compiling or running a browser, for as long as it lives. Its processes
// end with it, and with the bench should the bench die first.
class CpuHog {
public:
    CpuHog();
    ~CpuHog();
    CpuHog(const CpuHog &) = delete;
    CpuHog &operator=(const CpuHog &) = delete;

private:
    void end();

    std::vector<pid_t> spinners_;
};

} // namespace pippanook
