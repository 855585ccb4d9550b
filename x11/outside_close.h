// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

class QString;
class QWindow;

namespace pippanook {

// Ends the program, with status 0 as the close box does, when its window goes
// away some other way: destroyed by another X client, or its connection to
// the X server cut by another program (as xkill does), where Qt would tick
// on with no window or blame the X server. Does nothing off X11.
class OutsideClose : public QAbstractNativeEventFilter {
public:
    explicit OutsideClose(QWindow &window);

    OutsideClose(const OutsideClose &) = delete;
    OutsideClose &operator=(const OutsideClose &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // To be shown every warning of the toolkit: Qt reports any lost
    // connection as a dead server, then exits with status 1.
    static void onToolkitWarning(const QString &text);

private:
    QWindow &window_;
    // Until the answer about the server's mark is taken.
    xcb_connection_t *connection_ = nullptr;
    xcb_intern_atom_cookie_t markAsked_{};
};

} // namespace pippanook
