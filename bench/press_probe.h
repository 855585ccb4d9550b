// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "x_connection.h"

#include <cstdint>
#include <optional>

namespace pippanook {

struct PressOutcome {
    std::optional<std::int64_t> toScreen; // ns from the press to new pixels; none if none came
    std::int64_t releasedAt;              // when the button went up again
};

// Presses the left button through XTest at the middle of `watched` (window
// pixels) and waits until the X server holds new pixels there, then releases.
// The window must be watched for drawing already.
PressOutcome pressUntilRedrawn(XConnection &x, xcb_window_t window, const PixelRect &watched, std::int64_t timeout);

} // namespace pippanook
