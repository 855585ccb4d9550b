// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {

// Ends the program with one line and status 1 when a resource limit leaves
// the toolkit too little to start: short of descriptors or address space it
// aborts or waits forever on a thread that never started. Checking first is
// the one way to a clear line, as neither failure comes back to the program.
void refuseTightResourceLimits();

} // namespace pippanook
