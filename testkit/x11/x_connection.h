// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "layout.h"
#include "xcb_requests.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace pippanook {

// An X event with the moment this client took it from the server.
struct XEvent {
    XcbReply<xcb_generic_event_t> event;
    std::int64_t at;
};

// Whether a drawn rectangle touches that part of a window.
inline bool meets(const PixelRect &area, const xcb_rectangle_t &r)
{
    return r.x < area.x + area.width && area.x < r.x + r.width && r.y < area.y + area.height && area.y < r.y + r.height;
}

// One connection to the X server for the tests, the bench and the probe: the
// window manager asked as a pager asks it, presses as a real mouse makes them
// (XTest), a window's pixels read, and new ones heard of (DAMAGE).
class XConnection {
public:
    XConnection(); // throws std::runtime_error when there is no usable display
    ~XConnection();
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    xcb_window_t root() const { return root_; }
    // The connection itself, for requests this class does not make.
    xcb_connection_t *raw() const { return connection_; }
    xcb_atom_t atom(const char *name); // throws when the server cannot answer

    // A request about `window` to the window manager, which decides what to
    // do, as for a click on its frame. Throws when it cannot be sent.
    void askWindowManager(xcb_window_t window, const char *type, const std::array<std::uint32_t, 5> &data);
    void askWindowManagerToClose(xcb_window_t window);
    void askWindowManagerForState(xcb_window_t window, bool add, const char *state);
    // Maps a window of our own and waits until a window manager lists it
    // among its clients: it has finished starting and really manages.
    bool windowManagerManages(std::int64_t deadline);

    // Each pixel of that part of the window as 0xRRGGBB, row by row; none
    // while the window cannot be read (not mapped, or the area outside it).
    std::optional<std::vector<std::uint32_t>> pixels(xcb_window_t window, const PixelRect &rect);
    // The window's top-left pixel in root coordinates.
    std::optional<std::pair<int, int>> rootPosition(xcb_window_t window);

    // Input the server takes for a real mouse's. False where XTest fails.
    bool movePointer(int rootX, int rootY);
    bool pressLeft();
    bool releaseLeft();

    // Hears about every top-level window made, mapped or reparented from now on.
    void watchTopLevels();
    // Hears about every drawing into the window from now on, one event a rectangle.
    void watchDrawing(xcb_window_t window);
    // The damaged rectangle, if the event is a drawing into `window`.
    std::optional<xcb_rectangle_t> drawingIn(const xcb_generic_event_t &event, xcb_window_t window) const;

    // The next event, or none by the deadline (nowNanos() time).
    std::optional<XEvent> waitEvent(std::int64_t deadline);
    // Drops events until the deadline, so the server never waits on us.
    void idleUntil(std::int64_t deadline);

private:
    bool fakeInput(std::uint8_t type, std::uint8_t detail, int rootX, int rootY);
    bool hasExtension(xcb_extension_t *extension);

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_NONE;
    std::optional<std::uint8_t> damageEvent_; // once asked for
};

} // namespace pippanook
