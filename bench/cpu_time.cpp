// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "cpu_time.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace pippanook {

std::int64_t cpuNanos(pid_t pid)
{
    std::int64_t total = 0;
    std::error_code error;
    // The error_code overload yields no entries for a process that is gone, giving 0 rather than
    // throwing; a thread that ends before its file is read adds nothing.
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu;
    }
    return total;
}

} // namespace pippanook
