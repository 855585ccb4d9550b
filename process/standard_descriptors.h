// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {

// Opens /dev/null on each of descriptors 0, 1 and 2 that a launcher left
// closed, so that nothing opened later lands there and then receives what
// the program or a library writes to stdout or stderr. Ends the program
// with status 1 where even /dev/null cannot be opened.
void openStandardDescriptors();

} // namespace pippanook
