#include "stop_signals.h"

#include "stderr_capture.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace pippanook {

namespace {

int pipeEnds[2] = {-1, -1};
volatile std::sig_atomic_t listening = 0;
volatile std::sig_atomic_t stopping = 0; // the signal being acted on
volatile std::sig_atomic_t told = 0;

// write(2), as this runs in signal handlers too.
void tell(int signal)
{
    told = 1;
    const char *line = signal == SIGINT ? "Pippanook: stopped by SIGINT.\n" : "Pippanook: stopped by SIGTERM.\n";
    [[maybe_unused]] const auto written = ::write(StderrCapture::original(), line, std::strlen(line));
}

// A display that stopped answering holds the main thread inside the toolkit,
// where no event reaches it; a second after the signal, this ends the
// program from the handler of an alarm instead.
void giveUp(int)
{
    if (!told)
        tell(stopping);
    ::_exit(128 + stopping);
}

void onSignal(int signal)
{
    if (!listening) {
        tell(signal);
        ::_exit(128 + signal);
    }
    if (stopping)
        return;
    stopping = signal;
    struct sigaction action {};
    action.sa_handler = giveUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    ::alarm(1);
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto written = ::write(pipeEnds[0], &byte, 1);
}

} // namespace

StopSignals::StopSignals(QObject *parent) : QObject(parent)
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

StopSignals::~StopSignals()
{
    // A stop under way keeps its alarm: the toolkit's own ending may block too.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    listening = 0;
    if (pipeEnds[0] < 0)
        return;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void StopSignals::listen()
{
    // Without the pipe a signal still ends the program at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    // The application owns the notifier: it must go before the event loop does.
    auto *notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, QCoreApplication::instance());
    connect(notifier, &QSocketNotifier::activated, this, &StopSignals::stop);
    listening = 1;
}

void StopSignals::stop()
{
    unsigned char signal = 0;
    if (::read(pipeEnds[1], &signal, 1) != 1)
        return;
    tell(signal);
    QCoreApplication::exit(128 + signal);
}

} // namespace pippanook
