// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace pippanook {

// Qt's accessibility bridge waits minutes on a session bus that never answers
// (a stopped daemon), and starts one that outlives the game where none is set:
// such a bus gives way to an address that fails at once. Before the application.
void skipSilentSessionBus();

// The same for the buses the bridge waits on next, without a bound: the
// launcher's, the one it gives and `displayBus`'s. After the application, before any control.
void skipSilentAccessibilityBus(std::string (*displayBus)());

} // namespace pippanook
