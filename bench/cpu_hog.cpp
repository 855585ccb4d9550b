// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "cpu_hog.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace pippanook {

CpuHog::CpuHog()
{
    // One spinner process per online core.
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const pid_t bench = getpid();
    for (long core = 0; core < cores; ++core) {
        const pid_t pid = fork();
        if (pid < 0) {
            // A throwing constructor runs no destructor, so the spinners already started are ended
            // here.
            end();
            throw std::runtime_error("cannot start a busy loop");
        }
        if (pid == 0) {
            // Async-signal-safe calls only: the bench may have threads.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != bench)
                std::_Exit(0);
            // volatile keeps the loop's store from being optimized out.
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        spinners_.push_back(pid);
    }
}

CpuHog::~CpuHog()
{
    end();
}

void CpuHog::end()
{
    for (const pid_t pid : spinners_) {
        kill(pid, SIGKILL);
        // Each spinner is reaped after its kill, so none lingers as a zombie.
        waitpid(pid, nullptr, 0);
    }
    spinners_.clear();
}

} // namespace pippanook
