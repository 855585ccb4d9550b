// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

namespace pippanook {

// Keeps the desktop's XSETTINGS as they were at the start: Qt 6.4 takes a live
// change of Xft/DPI as a new scale but leaves the fixed-size window's frame, so
// the controls would be drawn at the new scale in the old frame. Nothing off X11.
class StartSettings : public QAbstractNativeEventFilter {
public:
    StartSettings();

    StartSettings(const StartSettings &) = delete;
    StartSettings &operator=(const StartSettings &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    xcb_connection_t *connection_ = nullptr;
    xcb_intern_atom_cookie_t settingsAsked_{};
    xcb_atom_t settings_ = XCB_ATOM_NONE;
};

} // namespace pippanook
