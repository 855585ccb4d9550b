// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "start_settings.h"

#include "xcb_requests.h"

#include <QGuiApplication>

#include <utility>

namespace pippanook {

StartSettings::StartSettings()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    // Taken with the first event: the start waits for no answer.
    connection_ = x11->connection();
    settingsAsked_ = askAtom(connection_, "_XSETTINGS_SETTINGS");
    xcb_flush(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool StartSettings::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    if (connection_)
        settings_ = atomAnswer(std::exchange(connection_, nullptr), settingsAsked_);
    // Qt would read the settings afresh on this news; nothing else of Qt's watches it.
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    return (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && settings_ != XCB_ATOM_NONE &&
           reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom == settings_;
}

} // namespace pippanook
