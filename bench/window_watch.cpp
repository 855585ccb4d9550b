// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "window_watch.h"

#include "layout.h"

namespace pippanook {

xcb_window_t watchCreatedWindow(XConnection &x, const xcb_generic_event_t &event)
{
    constexpr PixelRect WholeWindow = ClientArea.inPixels();
    // Masking with 0x7f also accepts a CreateNotify sent with SendEvent.
    if ((event.response_type & 0x7f) != XCB_CREATE_NOTIFY)
        return XCB_NONE;
    const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(event);
    // Only a direct child of the root whose size equals the client area in pixels matches.
    if (created.parent != x.root() || created.width != WholeWindow.width || created.height != WholeWindow.height)
        return XCB_NONE;
    x.watchDrawing(created.window);
    return created.window;
}

} // namespace pippanook
