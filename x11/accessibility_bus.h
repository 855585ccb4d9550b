// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace pippanook {

// The accessibility bus the X display names (AT_SPI_BUS on its root window,
// where at-spi2-core's bus launcher leaves it): Qt's bridge connects there
// whatever the session bus says. Empty off X11 or where the display names
// none.
std::string displayAccessibilityBus();

} // namespace pippanook
