/*
 * Wraps one XCB connection for the bench. The constructor opens the display, finds the root, and
 * refuses a server without DAMAGE or XTEST. Watching a window takes two steps: watchTopLevels
 * reports new top-level windows, and watchDrawing makes the server report every drawing into one
 * of them, which drawingIn then recognises. Events leave the queue only through waitEvent, which
 * stamps each with the monotonic time as it is taken out; idleUntil and waitForWindowManager drain
 * the queue through it and drop what they take. Requests sent without waiting for a reply are
 * flushed at once, so the server gets them before the next wait.
 */
#include "x_connection.h"

#include "clock.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace pippanook {

namespace {

// Puts an XCB reply, which must be released with free, into a unique_ptr with FreeWithStd; a null
// reply gives an empty pointer.
template <typename T> std::unique_ptr<T, FreeWithStd> own(T *reply)
{
    return std::unique_ptr<T, FreeWithStd>(reply);
}

} // namespace

XConnection::XConnection()
{
    int screenNumber = 0;
    // A null name uses DISPLAY, and screenNumber receives the default screen's number.
    connection_ = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even when it fails, so that object is still
    // disconnected before the throw.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Walks to the default screen, stopping early if the iterator runs out.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;

    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damage || !damage->present || !xtest || !xtest->present) {
        xcb_disconnect(connection_);
        throw std::runtime_error("the X server lacks the DAMAGE or XTEST extension");
    }
    // DAMAGE events are numbered from this base, so a notify arrives as first_event +
    // XCB_DAMAGE_NOTIFY, which drawingIn checks.
    damageEvent_ = damage->first_event;
    // DAMAGE answers no other request before this one.
    std::free(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
}

XConnection::~XConnection()
{
    xcb_disconnect(connection_);
}

void XConnection::watchTopLevels()
{
    // Substructure notify on the root reports a CreateNotify for every new top-level window, which
    // watchCreatedWindow looks for.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

void XConnection::watchDrawing(xcb_window_t window)
{
    // Raw rectangles report every drawing, not only the first since the damage was last cleared,
    // so each drawing yields its own event to stamp. The damage id is not kept, so the object
    // lasts as long as the connection.
    xcb_damage_create(connection_, xcb_generate_id(connection_), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection_);
}

std::optional<xcb_rectangle_t> XConnection::drawingIn(const xcb_generic_event_t &event, xcb_window_t window) const
{
    // Masking with 0x7f clears the bit marking events sent with SendEvent.
    if ((event.response_type & 0x7f) != damageEvent_ + XCB_DAMAGE_NOTIFY)
        return std::nullopt;
    const auto &notify = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
    if (notify.drawable != window)
        return std::nullopt;
    return notify.area;
}

std::optional<XEvent> XConnection::waitEvent(std::int64_t deadline)
{
    for (;;) {
        // Events already in XCB's buffer are taken before any poll, because the socket would not
        // signal them.
        if (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            return XEvent{std::unique_ptr<xcb_generic_event_t, FreeWithStd>(event), nowNanos()};
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("lost the X connection");
        const std::int64_t left = deadline - nowNanos();
        if (left <= 0)
            return std::nullopt;
        // The wait is rounded up to whole milliseconds, so 1.2 ms left becomes 2 ms; rounding down
        // would give a 0 ms timeout and a busy loop before the deadline.
        pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&socket, 1, static_cast<int>((left + NanosPerMilli - 1) / NanosPerMilli));
    }
}

void XConnection::idleUntil(std::int64_t deadline)
{
    // Drains and drops every event until the deadline passes with the queue empty.
    while (waitEvent(deadline)) {
    }
}

std::optional<std::size_t> XConnection::pixels(xcb_window_t window, const Rect &rect)
{
    xcb_generic_error_t *error = nullptr;
    const auto image = own(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(rect.x),
                      static_cast<std::int16_t>(rect.y), static_cast<std::uint16_t>(rect.width),
                      static_cast<std::uint16_t>(rect.height), ~0u),
        &error));
    // Any failure, such as a window that is gone, leaves no image and gives nullopt.
    std::free(error);
    if (!image)
        return std::nullopt;
    const std::string_view bytes(reinterpret_cast<const char *>(xcb_get_image_data(image.get())),
                                 static_cast<std::size_t>(xcb_get_image_data_length(image.get())));
    // Returns a hash of the bytes rather than the bytes, so that two reads of the same area can be
    // compared.
    return std::hash<std::string_view>{}(bytes);
}

std::optional<std::pair<int, int>> XConnection::rootPosition(xcb_window_t window)
{
    const auto reply = own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!reply)
        return std::nullopt;
    // The window's origin in root coordinates; a failed reply gives nullopt.
    return std::pair{int{reply->dst_x}, int{reply->dst_y}};
}

void XConnection::movePointer(int rootX, int rootY)
{
    // An absolute move on the root window, because detail 0 means absolute.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(rootX),
                        static_cast<std::int16_t>(rootY), 0);
    xcb_flush(connection_);
}

void XConnection::pressLeft()
{
    // Button 1 is pressed wherever the pointer already is.
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

void XConnection::releaseLeft()
{
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

xcb_atom_t XConnection::atom(const char *name)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    // only_if_exists is 0, so the server creates the atom if needed; a failed reply gives
    // XCB_ATOM_NONE.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void XConnection::askWindowManagerToClose(xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2; // from a pager, as the desktop's own tools send it
    // Sent to the root with the substructure masks, where the window manager listens for such
    // requests.
    xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection_);
}

bool XConnection::waitForWindowManager(std::int64_t deadline)
{
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    do {
        const auto reply = own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
        // The property holds one WINDOW, which is 4 bytes; finding it means a window manager has
        // set it.
        if (reply && xcb_get_property_value_length(reply.get()) == 4)
            return true;
        // Checks every 50 ms. Because of the do-while, the property is checked at least once even
        // when the deadline has already passed.
        idleUntil(nowNanos() + 50 * NanosPerMilli);
    } while (nowNanos() < deadline);
    return false;
}

} // namespace pippanook
