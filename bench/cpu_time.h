// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <cstdint>

namespace pippanook {

// CPU time so far of every live thread of the process, in ns, from the
// scheduler's own count (/proc/PID/task/TID/schedstat): Qt runs an X event
// thread beside the main one, and /proc/PID/schedstat counts the main one only.
std::int64_t cpuNanos(pid_t pid);

} // namespace pippanook
