// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

namespace pippanook {

// Keeps the desktop's XSETTINGS as they were at the start for the whole run.
// Qt 6.4 takes a live change of Xft/DPI (a desktop's "large text" or DPI
// setting) as a new scale factor, yet leaves the fixed-size window at its
// size on screen: the controls would be drawn, and take clicks, at the new
// scale inside the old frame. The scale the window first showed at stays;
// the next start takes up the new one. Does nothing off X11.
class StartSettings : public QAbstractNativeEventFilter {
public:
    StartSettings();

    StartSettings(const StartSettings &) = delete;
    StartSettings &operator=(const StartSettings &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // Until the answer about the settings' atom is taken.
    xcb_connection_t *connection_ = nullptr;
    xcb_intern_atom_cookie_t settingsAsked_{};
    xcb_atom_t settings_ = XCB_ATOM_NONE;
};

} // namespace pippanook
