// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace pippanook {

// Callgrind's count of instructions from the start to the first complete frame:
// a figure neither load nor clock moves. None when that failed (the log says why).
std::optional<double> countStartupInstructions(const std::string &program, int logFd);

} // namespace pippanook
