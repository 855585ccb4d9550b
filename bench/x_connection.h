#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace pippanook {

struct FreeWithStd {
    void operator()(void *p) const { std::free(p); }
};

// An X event with the moment this client took it from the server.
struct XEvent {
    std::unique_ptr<xcb_generic_event_t, FreeWithStd> event;
    std::int64_t at;
};

struct Rect {
    int x;
    int y;
    int width;
    int height;

    bool meets(const xcb_rectangle_t &r) const
    {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

// One connection to the X server the benchmark runs in, with the DAMAGE
// extension to hear about new pixels and XTest to press like a real mouse.
class XConnection {
public:
    XConnection(); // throws std::runtime_error when there is no usable display
    ~XConnection();
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    xcb_connection_t *get() const { return connection_; }
    xcb_window_t root() const { return root_; }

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

    // What the server holds in that part of the window, as a hash; none while
    // the window cannot be read (not mapped yet).
    std::optional<std::size_t> pixels(xcb_window_t window, const Rect &rect);
    // The window's top-left pixel in root coordinates.
    std::optional<std::pair<int, int>> rootPosition(xcb_window_t window);

    void movePointer(int rootX, int rootY);
    void pressLeft();
    void releaseLeft();

    // The request a pager sends: the window manager closes it as its close box would.
    void askWindowManagerToClose(xcb_window_t window);
    // Waits until a window manager announces itself on the root window.
    bool waitForWindowManager(std::int64_t deadline);

private:
    xcb_atom_t atom(const char *name);

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_NONE;
    std::uint8_t damageEvent_ = 0;
};

} // namespace pippanook
