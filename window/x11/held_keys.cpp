// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "held_keys.h"

#include "xcb_calls.h"

#include <QGuiApplication>

// xkb.h names a member `explicit`, a C++ keyword; Qt includes it the same way.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace pippanook {

void reportHeldKeysAsHeld()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    // XKB's detectable auto-repeat; the toolkit has already taken the
    // extension into use on its connection.
    const auto use = own(xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    if (!use || use->supported == 0)
        return;
    constexpr std::uint32_t Detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    [[maybe_unused]] const auto set = own(xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, Detectable, Detectable, 0, 0, 0),
        nullptr));
}

} // namespace pippanook
