// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "startup_guard.h"

#include "stderr_capture.h"

#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace pippanook {

namespace {

void writeAll(int descriptor, const QByteArray &text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const auto written = ::write(descriptor, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (written <= 0)
            return;
        done += written;
    }
}

// The display Qt tries first: X11's, unless the platforms begin with Wayland.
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

QByteArray aboutDisplay(const char *verb, const QByteArray &reason)
{
    const QByteArray name = displayName();
    if (name.isEmpty() && reason.isEmpty())
        return QByteArrayLiteral("Pippanook: no display found; it needs a running X11 or Wayland desktop "
                                 "(check DISPLAY or WAYLAND_DISPLAY).\n");
    const QByteArray display = name.isEmpty() ? QByteArrayLiteral("a display") : "the display \"" + name + '"';
    return "Pippanook: " + QByteArray(verb) + ' ' + display + ": " + reason + '\n';
}

QByteArray firstLine(const QByteArray &text)
{
    for (const QByteArray &line : text.split('\n'))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

bool isPlatformFailure(const QString &text)
{
    return text.startsWith(QLatin1String("Could not load the Qt platform plugin"));
}

// Debian packages Qt's Wayland plugin apart: on a Wayland-only desktop the line
// names the missing package (from the plugins Qt lists) rather than X11's failure.
QByteArray missingWaylandPlugin(const QString &fatal)
{
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    if (waylandDisplay.isEmpty() || !qgetenv("QT_QPA_PLATFORM").split(';').contains("wayland"))
        return {};
    const QLatin1String heading("Available platform plugins are:");
    const qsizetype at = fatal.indexOf(heading);
    if (at < 0)
        return {};
    QString found = fatal.mid(at + heading.size()).trimmed();
    if (found.endsWith(QLatin1Char('.')))
        found.chop(1);
    for (const QString &plugin : found.split(QLatin1Char(',')))
        if (plugin.trimmed() == QLatin1String("wayland"))
            return {};
    return "Pippanook: cannot open the display \"" + waylandDisplay +
           "\": Qt's Wayland platform plugin is not installed; install the package qt6-wayland.\n";
}

struct HeldMessage {
    QByteArray written; // straight to stderr, just before the message
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Ends a start that stalled, four seconds with hardly any processor time and
// no wait that ended; a slow start that moves (valgrind, a slow link) is let be.
// A thread, not an alarm, so that no signal of it can come after it is gone.
class Watchdog {
public:
    explicit Watchdog(QByteArray line) : state_(std::make_shared<State>())
    {
        state_->line = std::move(line);
        // Detached with the state: the start's end need not wait for it.
        std::thread([state = state_] { watch(*state); }).detach();
    }

    ~Watchdog()
    {
        {
            const std::lock_guard lock(state_->mutex);
            state_->ended = true;
        }
        state_->woken.notify_one();
    }

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    struct State {
        QByteArray line;
        std::mutex mutex;
        std::condition_variable woken;
        bool ended = false;
    };

    // Quarter seconds: the start's burst of work before a stall delays the line little.
    static constexpr auto Pass = std::chrono::milliseconds(250);
    // Quiet time by the clock, not by passes: on a loaded machine a pass runs late.
    static constexpr auto QuietToStall = std::chrono::seconds(4);
    // In a pass: the watchdog's own wait ends once.
    static constexpr std::int64_t BusyNanoseconds = 2'500'000;
    static constexpr long BusyWakeUps = 2;

    static std::int64_t cpuNanoseconds()
    {
        timespec now{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    }

    // Each wait that ended, for the display's answers among others.
    static long wakeUps()
    {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_nvcsw;
    }

    static void watch(State &state)
    {
        std::int64_t lastCpu = cpuNanoseconds();
        long lastWakeUps = wakeUps();
        auto quietSince = std::chrono::steady_clock::now();
        std::unique_lock lock(state.mutex);
        // Under the lock, so no line or exit comes once the start has ended.
        while (!state.woken.wait_for(lock, Pass, [&state] { return state.ended; })) {
            const std::int64_t cpu = cpuNanoseconds();
            const long woken = wakeUps();
            const bool busy = cpu - lastCpu >= BusyNanoseconds || woken - lastWakeUps >= BusyWakeUps;
            lastCpu = cpu;
            lastWakeUps = woken;
            const auto now = std::chrono::steady_clock::now();
            if (busy)
                quietSince = now;
            if (now - quietSince >= QuietToStall) {
                writeAll(StderrCapture::realStderr(), state.line);
                std::_Exit(1); // off the main thread, exit() would destroy statics under it
            }
        }
    }

    std::shared_ptr<State> state_;
};

QtMessageHandler qtHandler = nullptr;
void (*warningWatch)(const QString &) = nullptr;

} // namespace

struct HeldStart {
    StderrCapture capture;
    QList<HeldMessage> messages;
    // Messages before this index came from platforms that failed to start.
    qsizetype firstOfWorkingPlatform = 0;
    Watchdog watchdog{aboutDisplay("cannot open", "it does not answer")};

    // What the first platform tried said, in the server's own words where the
    // X libraries printed them; a platform plugin's messages first.
    QByteArray reasonFor(const QString &fatal) const
    {
        for (const bool fromPlatform : {true, false})
            for (const HeldMessage &message : messages)
                if (!isPlatformFailure(message.text) && (!fromPlatform || message.category.startsWith("qt.qpa"))) {
                    const QByteArray written = firstLine(message.written);
                    return written.isEmpty() ? firstLine(message.text.toLocal8Bit()) : written;
                }
        return firstLine(fatal.toLocal8Bit());
    }
};

namespace {

HeldStart *activeGuard = nullptr;

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!activeGuard) {
        if (type == QtWarningMsg && warningWatch)
            warningWatch(text);
        qtHandler(type, context, text);
        return;
    }
    if (type != QtFatalMsg) {
        activeGuard->messages.append({activeGuard->capture.take(), type, QByteArray(context.category), text});
        if (isPlatformFailure(text))
            activeGuard->firstOfWorkingPlatform = activeGuard->messages.size();
        return;
    }
    activeGuard->capture.release();
    // Called from inside Qt's half-made start: none of its destructors may run, so std::_Exit.
    if (const QByteArray missing = missingWaylandPlugin(text); !missing.isEmpty()) {
        writeAll(STDERR_FILENO, missing);
        std::_Exit(1);
    }
    // With no display set at all, Qt's reason only repeats that.
    const QByteArray reason = displayName().isEmpty() ? QByteArray() : activeGuard->reasonFor(text);
    writeAll(STDERR_FILENO, aboutDisplay("cannot open", reason));
    std::_Exit(1);
}

// Passes on what the working platform said: when the start succeeds, or
// when something during it calls exit() with a line of its own.
void passOnHeld()
{
    HeldStart *held = std::exchange(activeGuard, nullptr);
    if (!held)
        return;
    const QByteArray writtenLast = held->capture.release();
    for (qsizetype i = held->firstOfWorkingPlatform; i < held->messages.size(); ++i) {
        const HeldMessage &message = held->messages[i];
        writeAll(STDERR_FILENO, message.written);
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qtHandler(message.type, context, message.text);
    }
    writeAll(STDERR_FILENO, writtenLast);
}

} // namespace

StartupGuard::StartupGuard() : held_(std::make_unique<HeldStart>())
{
    activeGuard = held_.get();
    if (!qtHandler) {
        qtHandler = qInstallMessageHandler(handleMessage);
        std::atexit(passOnHeld);
    }
}

StartupGuard::~StartupGuard()
{
    passOnHeld();
}

void StartupGuard::refuse(const QByteArray &reason)
{
    activeGuard = nullptr;
    held_->capture.release();
    writeAll(STDERR_FILENO, aboutDisplay("cannot use", reason));
    std::_Exit(1); // Qt's X11 event thread runs: exit() would destroy statics under it
}

void StartupGuard::watchWarnings(void (*watch)(const QString &text))
{
    warningWatch = watch;
}

} // namespace pippanook
