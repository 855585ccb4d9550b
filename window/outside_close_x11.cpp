#include "outside_close.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace pippanook {

namespace {

QtMessageHandler previousHandler = nullptr;

// A fresh connection tells a live server that dropped this client from one
// that is gone.
bool serverAnswers()
{
    xcb_connection_t *probe = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(probe) == 0;
    xcb_disconnect(probe);
    return answers;
}

// Qt reports any lost connection as a dead server, then exits with status 1.
void catchCutConnection(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke")) && serverAnswers()) {
        std::fputs("Pippanook: another program closed the window (as xkill does).\n", stderr);
        std::fflush(stderr);
        std::_Exit(0);
    }
    previousHandler(type, context, text);
}

} // namespace

OutsideClose::OutsideClose(QWidget &window) : window_(window)
{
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
