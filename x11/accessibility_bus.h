// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace pippanook {

// The accessibility bus the X display names (AT_SPI_BUS on its root window),
// where Qt's bridge connects whatever the session bus says; empty off X11 or with none.
std::string displayAccessibilityBus();

} // namespace pippanook
