#include "outside_close.h"

#include <QGuiApplication>
#include <QWidget>

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace pippanook {

namespace {

QtMessageHandler previousHandler = nullptr;
pid_t serverProcess = 0; // 0 where the kernel cannot tell, as over TCP

// The process at the other end of an X connection's local socket.
pid_t serverOf(xcb_connection_t *connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    const int socket = xcb_get_file_descriptor(connection);
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 ? peer.pid : 0;
}

// The same X server still serves the display: it dropped this client. A
// server that died may be followed at once by another on the same display,
// so answering is not enough.
bool sameServerAnswers()
{
    if (serverProcess == 0)
        return false;
    xcb_connection_t *fresh = xcb_connect(nullptr, nullptr);
    const bool same = xcb_connection_has_error(fresh) == 0 && serverOf(fresh) == serverProcess;
    xcb_disconnect(fresh);
    return same;
}

// Qt reports any lost connection as a dead server, then exits with status 1.
void catchCutConnection(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke")) && sameServerAnswers()) {
        std::fputs("Pippanook: another program closed the window (as xkill does).\n", stderr);
        std::fflush(stderr);
        std::_Exit(0);
    }
    previousHandler(type, context, text);
}

} // namespace

OutsideClose::OutsideClose(QWidget &window) : window_(window)
{
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        serverProcess = serverOf(x11->connection());
    QCoreApplication::instance()->installNativeEventFilter(this);
    previousHandler = qInstallMessageHandler(catchCutConnection);
}

OutsideClose::~OutsideClose()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

bool OutsideClose::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window == window_.effectiveWinId()) {
        QCoreApplication::exit(0);
    }
    return false;
}

} // namespace pippanook
