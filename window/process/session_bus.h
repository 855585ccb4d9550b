// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {

// The session bus serves only screen readers here, yet the toolkit's
// accessibility bridge waits on it as the window is made: a bus that accepts
// and never answers (a stopped daemon) would hold the start for minutes,
// and with none set the bridge starts a bus daemon that outlives the game.
// Where the bus does not answer in time, or none is set or found, points the
// toolkit at an address that fails at once, so the window comes without.
// To be called before the application is made.
void skipSilentSessionBus();

} // namespace pippanook
