// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {

// One line and status 1 where a resource limit leaves Qt too little to start:
// short of descriptors or address space it aborts or hangs, and neither
// failure comes back to the program.
void refuseTightResourceLimits();

} // namespace pippanook
