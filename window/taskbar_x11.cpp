#include "taskbar.h"

#include "xcb_reply.h"

#include <QGuiApplication>
#include <QWidget>

namespace pippanook {

// Qt has no flag for this short of Qt::Tool, which makes a utility window
// that no longer ends the program when closed. Qt merges its own states into
// a _NET_WM_STATE already on an unmapped window, so setting it here holds.
void keepOffTaskbar(QWidget &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    xcb_flush(connection);
}

} // namespace pippanook
