// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

// Small pieces of xcb the game and the test kit's X client share.

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pippanook {

// xcb hands every reply and error over to be released with free().
struct FreeWithStd {
    void operator()(void *p) const { std::free(p); }
};

template <typename T> using XcbReply = std::unique_ptr<T, FreeWithStd>;

template <typename T> XcbReply<T> own(T *reply)
{
    return XcbReply<T>(reply);
}

// An atom asked for now and its answer taken later, so that several share one
// round trip.
inline xcb_intern_atom_cookie_t askAtom(xcb_connection_t *connection, const char *name, bool onlyIfExists = false)
{
    return xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// XCB_ATOM_NONE when the server cannot answer or, with onlyIfExists, has none.
inline xcb_atom_t atomAnswer(xcb_connection_t *connection, xcb_intern_atom_cookie_t asked)
{
    const auto reply = own(xcb_intern_atom_reply(connection, asked, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

inline xcb_atom_t internAtom(xcb_connection_t *connection, const char *name, bool onlyIfExists = false)
{
    return atomAnswer(connection, askAtom(connection, name, onlyIfExists));
}

// A request about `window` for the window manager, sent to the root window (EWMH).
inline xcb_client_message_event_t windowManagerRequest(xcb_window_t window, xcb_atom_t type,
                                                       const std::array<std::uint32_t, 5> &data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    return message;
}

} // namespace pippanook
