// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "press_probe.h"

#include "monotonic_clock.h"

namespace pippanook {

PressOutcome pressUntilRedrawn(XConnection &x, xcb_window_t window, const PixelRect &watched, std::int64_t timeout)
{
    if (const auto origin = x.rootPosition(window)) {
        x.movePointer(origin->first + watched.x + watched.width / 2, origin->second + watched.y + watched.height / 2);
        // The move is a separate event: let the program take it before the clock starts.
        x.idleUntil(nowNanos() + 30 * NanosPerMilli);
    }
    const auto before = x.pixels(window, watched);

    PressOutcome outcome{std::nullopt, 0};
    const std::int64_t pressedAt = nowNanos();
    x.pressLeft();
    // DAMAGE says where the server drew; the pixels themselves say whether it is new.
    while (const auto event = x.waitEvent(pressedAt + timeout)) {
        const auto area = x.drawingIn(*event->event, window);
        if (area && meets(watched, *area) && x.pixels(window, watched) != before) {
            outcome.toScreen = event->at - pressedAt;
            break;
        }
    }
    x.releaseLeft();
    outcome.releasedAt = nowNanos();
    return outcome;
}

} // namespace pippanook
