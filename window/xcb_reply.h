#pragma once

#include <xcb/xcb.h>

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

// XCB_ATOM_NONE when the server cannot answer.
inline xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace pippanook
