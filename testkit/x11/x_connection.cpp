// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "x_connection.h"

#include "monotonic_clock.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pippanook {

namespace {

// Searches every screen's depths for the visual with this id; nullptr when none has it.
const xcb_visualtype_t *findVisual(xcb_connection_t *connection, xcb_visualid_t id)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id)
                    return visuals.data;
    return nullptr;
}

// Gives the first pixmap format of that depth in the setup, which carries bits per pixel and
// scanline padding.
const xcb_format_t *findFormat(xcb_connection_t *connection, std::uint8_t depth)
{
    for (auto it = xcb_setup_pixmap_formats_iterator(xcb_get_setup(connection)); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data;
    return nullptr;
}

// Scales the masked bits of a pixel to 0..255, whatever the visual's layout.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    // A visual with no bits for this channel reads as 0 there.
    if (mask == 0)
        return 0;
    int shift = 0;
    // Cannot run past the mask's width, since the mask is non-zero here.
    while (!((mask >> shift) & 1u))
        ++shift;
    const std::uint32_t max = mask >> shift;
    // Scales with rounding. For mask 0xF800: shift 11, max 31; a field of 31 gives (7905+15)/31 =
    // 255, and a field of 16 gives 4095/31 = 132.
    return (((pixel & mask) >> shift) * 255u + max / 2) / max;
}

} // namespace

XConnection::XConnection()
{
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        // A connection object comes back even on failure and must still be freed.
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Steps to the screen DISPLAY names, falling back to the last one if fewer screens exist.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
}

XConnection::~XConnection()
{
    xcb_disconnect(connection_);
}

xcb_atom_t XConnection::atom(const char *name)
{
    const xcb_atom_t found = internAtom(connection_, name);
    // XCB_ATOM_NONE is taken as failure.
    if (found == XCB_ATOM_NONE)
        throw std::runtime_error(std::string("cannot intern ") + name);
    return found;
}

bool XConnection::hasExtension(xcb_extension_t *extension)
{
    const xcb_query_extension_reply_t *reply = xcb_get_extension_data(connection_, extension);
    return reply && reply->present;
}

void XConnection::askWindowManager(xcb_window_t window, const char *type, const std::array<std::uint32_t, 5> &data)
{
    const xcb_client_message_event_t event = windowManagerRequest(window, atom(type), data);
    // Sent to the root with both substructure masks, the way window-manager requests are
    // addressed. It is checked, so that a rejected request surfaces below.
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char *>(&event));
    // A non-null error reply means the server refused the event.
    if (own(xcb_request_check(connection_, sent)))
        throw std::runtime_error(std::string("cannot send ") + type);
}

void XConnection::askWindowManagerToClose(xcb_window_t window)
{
    // timestamp, source (2: a pager, as the desktop's own tools send it)
    askWindowManager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2, 0, 0, 0});
}

void XConnection::askWindowManagerForState(xcb_window_t window, bool add, const char *state)
{
    // action (0 remove, 1 add), two states, source (2: a pager)
    askWindowManager(window, "_NET_WM_STATE", {add ? 1u : 0u, atom(state), 0, 2, 0});
}

bool XConnection::windowManagerManages(std::int64_t deadline)
{
    // The probe is an unmapped 1x1 window. The result is true only if it appears in the root's
    // client list by the deadline and then leaves it again.
    const xcb_atom_t clients = atom("_NET_CLIENT_LIST");
    const xcb_window_t probe = xcb_generate_id(connection_);
    const auto listed = [&] {
        // Reads up to 4096 32-bit items; a missing list or one in another format counts as not
        // listed.
        const auto list = own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, clients, XCB_ATOM_WINDOW, 0, 4096), nullptr));
        if (!list || list->format != 32)
            return false;
        const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
        // The value length is in bytes here; format 32 makes each id four bytes.
        const int count = xcb_get_property_value_length(list.get()) / 4;
        return std::find(ids, ids + count, probe) != ids + count;
    };
    // A window mapped while the window manager starts can slip past it, on a
    // loaded machine, and is never managed: it is mapped anew each second.
    std::int64_t mapped = 0;
    const auto waitFor = [&](bool wanted, std::int64_t until) {
        while (listed() != wanted) {
            if (nowNanos() >= until)
                return false;
            // mapped starts at 0, so the first pass maps the probe at once; after that, it is
            // remapped at most once a second.
            if (wanted && nowNanos() - mapped >= 1000 * NanosPerMilli) {
                xcb_unmap_window(connection_, probe);
                xcb_map_window(connection_, probe);
                xcb_flush(connection_);
                mapped = nowNanos();
            }
            // Draining events while waiting lets 20 ms pass between checks and keeps the event
            // queue from growing.
            idleUntil(nowNanos() + 20 * NanosPerMilli);
        }
        return true;
    };

    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // The probe is destroyed whether or not it was managed.
    const bool managed = waitFor(true, deadline);
    // The wait for its removal gets at least two seconds, even when the deadline has already
    // passed.
    xcb_destroy_window(connection_, probe);
    xcb_flush(connection_);
    // Gone from the list again, so that whoever looks next finds only its own windows.
    return waitFor(false, std::max(deadline, nowNanos() + 2000 * NanosPerMilli)) && managed;
}

std::optional<std::vector<std::uint32_t>> XConnection::pixels(xcb_window_t window, const PixelRect &rect)
{
    // The window's visual supplies the channel masks used below; a null reply means the window
    // could not be queried.
    const auto attributes =
        own(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    if (!attributes)
        return std::nullopt;
    // The area is narrowed to the protocol's 16-bit fields; all planes are asked for. A null reply
    // means the server refused the area.
    const auto image = own(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(rect.x),
                      static_cast<std::int16_t>(rect.y), static_cast<std::uint16_t>(rect.width),
                      static_cast<std::uint16_t>(rect.height), ~0u),
        nullptr));
    if (!image)
        return std::nullopt;
    const xcb_visualtype_t *visual = findVisual(connection_, attributes->visual);
    const xcb_format_t *format = findFormat(connection_, image->depth);
    // Only whole-byte pixels of at most 32 bits are decoded.
    if (!visual || !format || format->bits_per_pixel % 8 != 0 || format->bits_per_pixel > 32)
        throw std::runtime_error("the window's pixels are in a format this client does not read");

    const std::size_t bytesPerPixel = format->bits_per_pixel / 8u;
    const unsigned pad = format->scanline_pad;
    const auto width = static_cast<std::size_t>(rect.width);
    const auto height = static_cast<std::size_t>(rect.height);
    // Row length rounded up to the scanline pad. For width 10 at 24 bits per pixel with pad 32:
    // (240+31)/32 = 8 units of 32 bits, 32 bytes.
    const std::size_t stride = (width * format->bits_per_pixel + pad - 1) / pad * pad / 8;
    // Guarantees every byte the loops read lies inside the reply.
    if (static_cast<std::size_t>(xcb_get_image_data_length(image.get())) < stride * height)
        throw std::runtime_error("short image reply");
    const bool mostFirst = xcb_get_setup(connection_)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const std::uint8_t *data = xcb_get_image_data(image.get());

    std::vector<std::uint32_t> rgb;
    rgb.reserve(width * height);
    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            const std::uint8_t *bytes = data + row * stride + column * bytesPerPixel;
            std::uint32_t pixel = 0;
            for (std::size_t b = 0; b < bytesPerPixel; ++b)
                pixel |= std::uint32_t{bytes[mostFirst ? b : bytesPerPixel - 1 - b]} << (8 * (bytesPerPixel - 1 - b));
            // Packed as 0xRRGGBB, the form the probe prints and compares.
            rgb.push_back(channel(pixel, visual->red_mask) << 16 | channel(pixel, visual->green_mask) << 8 |
                          channel(pixel, visual->blue_mask));
        }
    }
    return rgb;
}

std::optional<std::pair<int, int>> XConnection::rootPosition(xcb_window_t window)
{
    const auto reply = own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!reply)
        return std::nullopt;
    // The window's origin in root coordinates.
    return std::pair{int{reply->dst_x}, int{reply->dst_y}};
}

bool XConnection::fakeInput(std::uint8_t type, std::uint8_t detail, int rootX, int rootY)
{
    // Without XTEST nothing is sent and the move or click reports false.
    if (!hasExtension(&xcb_test_id))
        return false;
    const xcb_void_cookie_t cookie =
        xcb_test_fake_input_checked(connection_, type, detail, XCB_CURRENT_TIME, root_,
                                    static_cast<std::int16_t>(rootX), static_cast<std::int16_t>(rootY), 0);
    return !own(xcb_request_check(connection_, cookie));
}

bool XConnection::movePointer(int rootX, int rootY)
{
    return fakeInput(XCB_MOTION_NOTIFY, 0, rootX, rootY);
}

bool XConnection::pressLeft()
{
    // Button events take the pointer where it already is; the coordinates are ignored.
    return fakeInput(XCB_BUTTON_PRESS, 1, 0, 0);
}

bool XConnection::releaseLeft()
{
    return fakeInput(XCB_BUTTON_RELEASE, 1, 0, 0);
}

void XConnection::watchTopLevels()
{
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Sets this client's event mask on the root, so the creation, mapping and unmapping of
    // top-level windows arrive as events.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

void XConnection::watchDrawing(xcb_window_t window)
{
    // Set up once per connection; damageEvent_ keeps the extension's first event number for
    // drawingIn.
    if (!damageEvent_) {
        if (!hasExtension(&xcb_damage_id))
            throw std::runtime_error("the X server lacks the DAMAGE extension");
        damageEvent_ = xcb_get_extension_data(connection_, &xcb_damage_id)->first_event;
        // DAMAGE answers no other request before this one.
        own(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
    }
    // The damage object's id is not kept; each drawn rectangle is reported as its own event.
    xcb_damage_create(connection_, xcb_generate_id(connection_), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection_);
}

std::optional<xcb_rectangle_t> XConnection::drawingIn(const xcb_generic_event_t &event, xcb_window_t window) const
{
    // Masking with 0x7f drops the bit that marks events sent with SendEvent, so those match too.
    if (!damageEvent_ || (event.response_type & 0x7f) != *damageEvent_ + XCB_DAMAGE_NOTIFY)
        return std::nullopt;
    const auto &notify = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
    if (notify.drawable != window)
        return std::nullopt;
    return notify.area;
}

std::optional<XEvent> XConnection::waitEvent(std::int64_t deadline)
{
    for (;;) {
        // Queued events are returned before any wait; each is stamped with the time it was taken.
        if (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            return XEvent{own(event), nowNanos()};
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("lost the X connection");
        const std::int64_t left = deadline - nowNanos();
        if (left <= 0)
            return std::nullopt;
        // The timeout is rounded up to whole milliseconds, so 1.5 ms left waits 2 ms rather than
        // waking early and spinning. The loop then checks again, whatever poll returned.
        pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&socket, 1, static_cast<int>((left + NanosPerMilli - 1) / NanosPerMilli));
    }
}

void XConnection::idleUntil(std::int64_t deadline)
{
    // Discards every event until the deadline passes.
    while (waitEvent(deadline)) {
    }
}

} // namespace pippanook
