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
    QByteArray written; // straight to stderr, just before the message
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;
StderrCapture *activeCapture = nullptr;

// The display the toolkit tries first: X11's, unless the platforms asked for
// begin with Wayland, whose own default is "wayland-0".
QByteArray displayName()
{
    const bool waylandFirst = qgetenv("QT_QPA_PLATFORM").startsWith("wayland");
    QByteArray x11 = qgetenv("DISPLAY");
    QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!waylandFirst && !x11.isEmpty())
        return x11;
    if (!wayland.isEmpty())
        return wayland;
    return waylandFirst ? QByteArrayLiteral("wayland-0") : QByteArray();
}

QByteArray cannotOpen(const QByteArray &reason)
{
    const QByteArray name = displayName();
    if (name.isEmpty() && reason.isEmpty())
        return QByteArrayLiteral("Pippanook: no display found; it needs a running X11 or Wayland desktop "
                                 "(check DISPLAY or WAYLAND_DISPLAY).\n");
    const QByteArray display = name.isEmpty() ? QByteArrayLiteral("a display") : "the display \"" + name + '"';
    return "Pippanook: cannot open " + display + ": " + reason + '\n';
}

QByteArray firstLine(const QByteArray &text)
{
    for (const QByteArray &line : text.split('\n'))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

// What the first platform tried said, before Qt's closing "could not load"
// and its fatal summary: in the server's own words where the X libraries
// printed them just before. A platform plugin's messages come first.
QByteArray reasonFor(const QString &fatal)
{
    const auto telling = [](const HeldMessage &message) {
        return !message.text.startsWith(QLatin1String("Could not load the Qt platform plugin"));
    };
    for (const bool fromPlatform : {true, false})
        for (const HeldMessage &message : std::as_const(heldMessages))
            if (telling(message) && (!fromPlatform || message.category.startsWith("qt.qpa"))) {
                const QByteArray written = firstLine(message.written);
                return written.isEmpty() ? firstLine(message.text.toLocal8Bit()) : written;
            }
    return firstLine(fatal.toLocal8Bit());
}

void guardMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.append({activeCapture->take(), type, QByteArray(context.category), text});
        return;
    }
    activeCapture->release();
    QByteArray reason = reasonFor(text);
    // With no display set at all, Qt's reason only repeats that.
    if (displayName().isEmpty())
        reason.clear();
    std::fputs(cannotOpen(reason).constData(), stderr);
    std::_Exit(1);
}

} // namespace

StartupGuard::StartupGuard()
{
    capture_.emplace();
    watchdog_.emplace(cannotOpen("it does not answer"));
    activeCapture = &*capture_;
    previousHandler = qInstallMessageHandler(guardMessages);
}

StartupGuard::~StartupGuard()
{
    qInstallMessageHandler(previousHandler);
    activeCapture = nullptr;
    watchdog_.reset();
    capture_.reset();
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        std::fputs(message.written.constData(), stderr);
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace pippanook
