// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace pippanook {

// The session bus serves only screen readers here, yet the toolkit's
// accessibility bridge waits on it as the window is made: a bus that accepts
// and never answers (a stopped daemon) would hold the start for minutes,
// and with none set the bridge starts a bus daemon that outlives the game.
// Where the bus does not answer in time, or none is set or found, points the
// toolkit at an address that fails at once, so the window comes without.
// To be called before the application is made.
void skipSilentSessionBus();

// The bridge then waits, without a bound, on the accessibility bus and on
// its launcher: the bus AT_SPI_BUS_ADDRESS names; else the launcher on the
// session bus, and the bus it gives where a screen reader is on, and the bus
// `displayBus` returns. Where one of them does not answer in time (stopped,
// or a socket that never speaks), points the bridge at an address that fails
// at once, so the window comes without accessibility. To be called once the
// application is made, before any control is.
void skipSilentAccessibilityBus(std::string (*displayBus)());

} // namespace pippanook
