// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {

// Ends the program at once on SIGTERM or SIGINT, in every state, a frozen
// display included: one line on stderr and the status a shell expects, 128
// + the signal's number. The game keeps nothing, so there is nothing to
// unwind; the handler only writes and exits, both safe in a signal handler.
void stopOnSignals();

} // namespace pippanook
