// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace pippanook {

// The instructions a program runs from its start until it waits, idle, on
// its first complete frame, as callgrind counts them: a figure that neither
// the machine's load nor its clock moves. None when that step failed (the
// log says why).
std::optional<double> countStartupInstructions(const std::string &program, int logFd);

} // namespace pippanook
