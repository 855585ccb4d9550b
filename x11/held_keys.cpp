// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "held_keys.h"

#include "xcb_requests.h"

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
    // XKB's detectable auto-repeat, unanswered: a server without XKB just
    // refuses, and keys repeat as before.
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!xkb || !xkb->present)
        return;
    constexpr std::uint32_t Detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const xcb_xkb_per_client_flags_cookie_t asked =
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, Detectable, Detectable, 0, 0, 0);
    xcb_discard_reply(connection, asked.sequence);
    xcb_flush(connection);
}

} // namespace pippanook
