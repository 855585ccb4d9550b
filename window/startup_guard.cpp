#include "startup_guard.h"

#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace pippanook {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

void guardMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs("Pippanook: no display found; it needs a running X11 or Wayland desktop "
                   "(check DISPLAY or WAYLAND_DISPLAY).\n",
                   stderr);
        std::_Exit(1);
    }
    heldMessages.append({type, text});
}

} // namespace

StartupGuard::StartupGuard()
{
    previousHandler = qInstallMessageHandler(guardMessages);
}

StartupGuard::~StartupGuard()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        const QMessageLogContext context;
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace pippanook
