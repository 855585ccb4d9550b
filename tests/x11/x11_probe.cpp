// A small X client for the tests, so that they need no image tool and no
// extra window-manager tool:
//   x11_probe pixels WINDOW X Y WIDTH HEIGHT  prints "r g b" for each pixel, row by row
//   x11_probe close WINDOW                    asks the window manager to close WINDOW
//   x11_probe state WINDOW add|remove ATOM    asks it to change a _NET_WM_STATE of WINDOW
// WINDOW is an X window id, decimal or 0x-hexadecimal. Exit status 2 on any failure.

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace pippanook {

namespace {

// xcb replies are allocated with malloc and belong to the caller, so each one is wrapped with
// std::free and released when its owner goes out of scope.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> own(T *reply)
{
    return Reply<T>(reply, &std::free);
}

// Every failure ends here, so the documented exit status 2 comes from one place.
[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "x11_probe: %s\n", message.c_str());
    std::exit(2);
}

// Base 0 lets strtoul read decimal or 0x-hexadecimal, so "0x10" and "16" both give 16; empty text,
// trailing characters and values above 32 bits are refused.
std::uint32_t number(const char *text)
{
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (*text == '\0' || *end != '\0' || value > UINT32_MAX)
        die(std::string("not a number: ") + text);
    return static_cast<std::uint32_t>(value);
}

// The root that get_geometry reports picks out the screen, and only that screen's depths hold the
// window's visual.
const xcb_screen_t *screenWithRoot(xcb_connection_t *connection, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    die("no screen has the window's root");
}

// Every allowed depth is searched because a visual id is listed under one depth only; the visual
// supplies the colour masks that channel needs.
const xcb_visualtype_t *findVisual(const xcb_screen_t *screen, xcb_visualid_t id)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id)
                return visuals.data;
    die("the window's visual is not on its screen");
}

// The image's depth alone does not give its layout; the matching pixmap format supplies bits per
// pixel and the scanline pad.
const xcb_format_t *findFormat(xcb_connection_t *connection, std::uint8_t depth)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data;
    die("no pixmap format for depth " + std::to_string(depth));
}

// Scales the masked bits of a pixel to 0..255, whatever the visual's layout.
unsigned channel(std::uint32_t pixel, std::uint32_t mask)
{
    // Worked example, a 16-bit red mask 0xf800: shift 11, max 31, and a field of 16 gives
    // (16*255+15)/31 = 132, rounded to the nearest step, while 31 gives 255.
    if (mask == 0)
        return 0;
    // The loop stops because the mask is known to be non-zero here.
    int shift = 0;
    while (!((mask >> shift) & 1u))
        ++shift;
    const std::uint32_t max = mask >> shift;
    return static_cast<unsigned>((((pixel & mask) >> shift) * 255u + max / 2) / max);
}

int printPixels(xcb_connection_t *connection, xcb_window_t window, char **place)
{
    // The numbers are narrowed to the 16-bit fields that GetImage takes.
    const auto x = static_cast<std::int16_t>(number(place[0]));
    const auto y = static_cast<std::int16_t>(number(place[1]));
    const auto width = static_cast<std::uint16_t>(number(place[2]));
    const auto height = static_cast<std::uint16_t>(number(place[3]));

    const auto attributes =
        own(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    const auto geometry = own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!attributes || !geometry)
        die("no such window");
    const xcb_visualtype_t *visual = findVisual(screenWithRoot(connection, geometry->root), attributes->visual);

    xcb_generic_error_t *error = nullptr;
    // Z pixmap returns whole packed pixels row by row, and the all-ones plane mask asks for every
    // plane.
    const auto image = own(xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, width, height, ~0u), &error));
    if (!image) {
        // The error reply is malloc'd as well and is freed before exiting.
        std::free(error);
        die("cannot read the window's pixels (is it mapped and is the area inside it?)");
    }

    const xcb_format_t *format = findFormat(connection, image->depth);
    const unsigned bitsPerPixel = format->bits_per_pixel;
    if (bitsPerPixel % 8 != 0 || bitsPerPixel > 32)
        die("unsupported pixel size " + std::to_string(bitsPerPixel));
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    const unsigned pad = format->scanline_pad;
    // Rows are padded to scanline_pad bits. For example, 3 pixels at 24 bits with a 32-bit pad
    // give (72+31)/32*32/8 = 12 bytes per row.
    const std::size_t stride = (std::size_t{width} * bitsPerPixel + pad - 1) / pad * pad / 8;
    const bool mostFirst = xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const std::uint8_t *data = xcb_get_image_data(image.get());
    // Checking the whole length first means the loop below never reads past the reply.
    if (static_cast<std::size_t>(xcb_get_image_data_length(image.get())) < stride * height)
        die("short image reply");

    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            const std::uint8_t *bytes = data + row * stride + column * bytesPerPixel;
            std::uint32_t pixel = 0;
            // Byte b gets weight 8*(n-1-b). Least-significant-first data is read from the far end,
            // so bytes 11 22 33 44 form 0x44332211.
            for (std::size_t b = 0; b < bytesPerPixel; ++b)
                pixel |= std::uint32_t{bytes[mostFirst ? b : bytesPerPixel - 1 - b]} << (8 * (bytesPerPixel - 1 - b));
            std::printf("%u %u %u\n", channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                        channel(pixel, visual->blue_mask));
        }
    }
    // A failed flush, such as a closed pipe, still gives status 2.
    return std::fflush(stdout) == 0 ? 0 : 2;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so an atom name the server has not seen yet is created rather than
    // failing.
    const auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    if (!reply)
        die(std::string("cannot intern ") + name);
    return reply->atom;
}

// Sends the window manager a request about WINDOW, as a pager or taskbar
// would for the user; it decides what to do, as for a click on its frame.
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, const char *type,
                      const std::array<std::uint32_t, 5> &data)
{
    // The geometry request confirms that the window exists and gives the root that the message
    // must go to.
    const auto geometry = own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        die("no such window");

    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the data five 32-bit words, the form that _NET_CLOSE_WINDOW and
    // _NET_WM_STATE use.
    event.format = 32;
    event.window = window;
    event.type = atom(connection, type);
    std::copy(data.begin(), data.end(), event.data.data32);
    // The window manager hears client messages sent to the root with these two masks and propagate
    // 0; the checked variant turns a failed send into an error here.
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection, 0, geometry->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char *>(&event));
    if (xcb_generic_error_t *error = xcb_request_check(connection, sent)) {
        std::free(error);
        die(std::string("cannot send ") + type);
    }
}

[[noreturn]] void usage()
{
    die("usage: x11_probe pixels WINDOW X Y WIDTH HEIGHT | close WINDOW | state WINDOW add|remove ATOM");
}

} // namespace

} // namespace pippanook

int main(int argc, char **argv)
{
    using namespace pippanook;
    if (argc < 3)
        usage();
    const std::string command = argv[1];
    const std::string action = argc > 3 ? argv[3] : "";
    // Each command must have exactly its own argument count, and state also needs add or remove,
    // before any connection is made.
    if (!((command == "pixels" && argc == 7) || (command == "close" && argc == 3) ||
          (command == "state" && argc == 5 && (action == "add" || action == "remove"))))
        usage();

    // A null display name makes xcb use the DISPLAY environment variable, and xcb_connect returns
    // an object even on failure, which is why has_error is checked.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        die("cannot connect to the X server");
    const xcb_window_t window = number(argv[2]);
    int status = 0;
    if (command == "pixels") {
        // argv+3 points at X, Y, WIDTH and HEIGHT in that order.
        status = printPixels(connection, window, argv + 3);
    } else if (command == "close") {
        // timestamp, source (2: a pager)
        askWindowManager(connection, window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2, 0, 0, 0});
    } else {
        // action (0 remove, 1 add), two states, source (2: a pager)
        const std::uint32_t state = atom(connection, argv[4]);
        askWindowManager(connection, window, "_NET_WM_STATE", {action == "add" ? 1u : 0u, state, 0, 2, 0});
    }
    // Disconnecting flushes the sent event before the process exits.
    xcb_disconnect(connection);
    return status;
}
