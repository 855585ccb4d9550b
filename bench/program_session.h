// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace pippanook {

// What one run of a program in the X server showed; a figure is missing
// when that step failed (the log says why).
struct SessionFigures {
    std::optional<double> startupMs;    // process start to its first complete frame on screen
    std::optional<double> startupCpuMs; // CPU the program had used by then, which load does not stretch
    std::optional<double> startPressMs; // press on the start button to new pixels there
    std::optional<double> waitingCpuMs; // CPU over 10 s before the press
    std::optional<double> roundCpuMs;   // CPU over 10 s after it, the timer running
    std::optional<double> peakMiB;      // VmHWM at the end of an idle run, closed through the window manager
};

// Starts the game or the bare window, times its first frame, presses start and
// closes it; with `idle`, also CPU for 10 s either side of the press and peak memory.
SessionFigures runSession(const std::string &program, bool idle, int logFd);

} // namespace pippanook
