// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "outside_close.h"

#include "xcb_requests.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace pippanook {

namespace {

// An atom lives as long as its X server, and a new server numbers its atoms
// anew: the same name with the same number means the same server, over TCP too.
constexpr const char *ServerMark = "_PIPPANOOK_SERVER";
xcb_atom_t serverMark = XCB_ATOM_NONE;

// The same X server still serves the display, so it dropped this client: a new
// server may answer at once on the same display.
bool sameServerAnswers()
{
    if (serverMark == XCB_ATOM_NONE)
        return false;
    xcb_connection_t *fresh = xcb_connect(nullptr, nullptr);
    const bool same = xcb_connection_has_error(fresh) == 0 && internAtom(fresh, ServerMark, true) == serverMark;
    xcb_disconnect(fresh);
    return same;
}

} // namespace

OutsideClose::OutsideClose(QWindow &window) : window_(window)
{
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        // Asked now, taken with the first event: the start waits for no answer.
        connection_ = x11->connection();
        markAsked_ = askAtom(connection_, ServerMark);
        xcb_flush(connection_);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void OutsideClose::onQtWarning(const QString &text)
{
    if (text.startsWith(QLatin1String("The X11 connection broke")) && sameServerAnswers()) {
        std::fputs("Pippanook: another program closed the window (as xkill does).\n", stderr);
        std::fflush(stderr);
        std::_Exit(0); // Qt's X11 event thread runs: exit() would destroy statics under it
    }
}

bool OutsideClose::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    if (connection_) {
        serverMark = atomAnswer(std::exchange(connection_, nullptr), markAsked_);
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window == window_.winId()) {
        QCoreApplication::exit(0);
    }
    return false;
}

} // namespace pippanook
