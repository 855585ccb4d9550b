// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

class QString;
class QWindow;

namespace pippanook {

// Ends the program with status 0, as the close box does, when another X client
// destroys its window or cuts its connection (as xkill does), where Qt would tick
// on with no window or blame the X server. Does nothing off X11.
class OutsideClose : public QAbstractNativeEventFilter {
public:
    explicit OutsideClose(QWindow &window);

    OutsideClose(const OutsideClose &) = delete;
    OutsideClose &operator=(const OutsideClose &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // To be shown every Qt warning: Qt reports any lost connection as a dead
    // server, then exits with status 1.
    static void onQtWarning(const QString &text);

private:
    QWindow &window_;
    xcb_connection_t *connection_ = nullptr;
    xcb_intern_atom_cookie_t markAsked_{};
};

} // namespace pippanook
