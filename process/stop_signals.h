// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {

// Ends the program at once on SIGTERM or SIGINT, a frozen display included,
// with one line and status 128 + the signal: the game keeps nothing to unwind.
void stopOnSignals();

} // namespace pippanook
