// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "x_connection.h"

namespace pippanook {

// The game's or the bare window's top-level window, if `event` says it was
// just created (a child of the root at the window's size): from then on its
// drawing is watched. XCB_NONE for any other event.
xcb_window_t watchCreatedWindow(XConnection &x, const xcb_generic_event_t &event);

} // namespace pippanook
