// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "taskbar.h"

#include "xcb_requests.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace pippanook {

namespace {

// Qt::Tool would do it, but makes a window that no longer ends the program when closed.
class TaskbarState : public QObject {
public:
    TaskbarState(QWindow &window, xcb_connection_t *connection, xcb_atom_t state, xcb_atom_t skipTaskbar,
                 xcb_atom_t activeWindow)
        : QObject(&window), window_(window), connection_(connection), state_(state), skipTaskbar_(skipTaskbar),
          activeWindow_(activeWindow)
    {
        // Qt merges its states into one already set on an unmapped window.
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, id(), state_, XCB_ATOM_ATOM, 32, 1, &skipTaskbar_);
        xcb_flush(connection_);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            // Qt asks only once it has seen the window mapped; asked right behind
            // the map request, the window manager takes it as it maps the window.
            QMetaObject::invokeMethod(this, &TaskbarState::askForFocus, Qt::QueuedConnection);
            window_.requestActivate();
        } else if (event->type() == QEvent::WindowStateChange) {
            const bool minimized = window_.windowStates().testFlag(Qt::WindowMinimized);
            if (minimized != listed_) {
                listed_ = minimized;
                askWindowManager(!minimized);
            }
        }
        return false;
    }

private:
    xcb_window_t id() const { return static_cast<xcb_window_t>(window_.winId()); }

    // The window manager owns a managed window's states: a change is a request to it.
    void askWindowManager(bool skip)
    {
        constexpr std::uint32_t Remove = 0, Add = 1, FromApplication = 1;
        sendToWindowManager(
            windowManagerRequest(id(), state_, {skip ? Add : Remove, skipTaskbar_, 0, FromApplication, 0}));
    }

    void sendToWindowManager(const xcb_client_message_event_t &message)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_send_event(connection_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection_);
    }

    void askForFocus()
    {
        constexpr std::uint32_t FromApplication = 1;
        sendToWindowManager(windowManagerRequest(id(), activeWindow_, {FromApplication, XCB_CURRENT_TIME, 0, 0, 0}));
    }

    QWindow &window_;
    xcb_connection_t *connection_;
    xcb_atom_t state_;
    xcb_atom_t skipTaskbar_;
    xcb_atom_t activeWindow_;
    bool shown_ = false;
    bool listed_ = false;
};

} // namespace

void keepOffTaskbar(QWindow &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    // All asked before any answer is awaited: one round trip.
    const xcb_intern_atom_cookie_t stateAsked = askAtom(connection, "_NET_WM_STATE");
    const xcb_intern_atom_cookie_t skipTaskbarAsked = askAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_intern_atom_cookie_t activeWindowAsked = askAtom(connection, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t state = atomAnswer(connection, stateAsked);
    const xcb_atom_t skipTaskbar = atomAnswer(connection, skipTaskbarAsked);
    const xcb_atom_t activeWindow = atomAnswer(connection, activeWindowAsked);
    if (state != XCB_ATOM_NONE && skipTaskbar != XCB_ATOM_NONE && activeWindow != XCB_ATOM_NONE)
        new TaskbarState(window, connection, state, skipTaskbar, activeWindow);
}

} // namespace pippanook
