// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "accessibility_bus.h"

#include "xcb_requests.h"

#include <QGuiApplication>

namespace pippanook {

std::string displayAccessibilityBus()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t *connection = x11->connection();
    // XCB_ATOM_NONE here means the display names no bus, so the result is empty.
    const xcb_atom_t name = internAtom(connection, "AT_SPI_BUS", true);
    if (name == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // An address is short; Qt reads no more either.
    constexpr std::uint32_t LongWords = 128;
    const auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, name, XCB_ATOM_STRING, 0, LongWords), nullptr));
    if (!reply)
        return {};
    // Copied by length; an absent property or one of another type has zero length, giving an empty
    // string.
    return {static_cast<const char *>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

} // namespace pippanook
