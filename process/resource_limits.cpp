// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "resource_limits.h"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace pippanook {

namespace {

struct Limit {
    int resource;
    const char *what;
    const char *option; // of the shell's ulimit
    rlim_t unit;        // ulimit's unit, in the resource's own
    rlim_t needed;      // in ulimit's unit
};

// The game holds about a dozen descriptors and maps about 300 MB; it was seen
// to hang below 160 MB, so these leave room to spare.
constexpr Limit Limits[] = {
    {RLIMIT_NOFILE, "open files", "-n", 1, 64},
    {RLIMIT_AS, "memory in KiB", "-v", 1024, 262144},
};

} // namespace

void refuseTightResourceLimits()
{
    for (const Limit &limit : Limits) {
        rlimit current{};
        if (getrlimit(limit.resource, &current) != 0 || current.rlim_cur == RLIM_INFINITY)
            continue;
        const rlim_t allowed = current.rlim_cur / limit.unit;
        if (allowed >= limit.needed)
            continue;
        std::fprintf(stderr, "Pippanook: the limit on %s (ulimit %s) is %llu; the game needs %llu.\n", limit.what,
                     limit.option, static_cast<unsigned long long>(allowed),
                     static_cast<unsigned long long>(limit.needed));
        std::exit(1);
    }
}

} // namespace pippanook
