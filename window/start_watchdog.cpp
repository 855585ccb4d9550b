#include "start_watchdog.h"

#include "stderr_capture.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace pippanook {

namespace {

constexpr int QuietTicksToStall = 4;
// In a one-second tick: the tick itself wakes one thread, once.
constexpr std::int64_t BusyNanoseconds = 10'000'000;
constexpr long BusyWakeUps = 3;

// The handler reads only these, set before the timer starts.
char line[512];
std::size_t lineSize = 0;

std::int64_t lastCpu = 0;
long lastWakeUps = 0;
int quietTicks = 0;

std::int64_t cpuNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Each time a thread went to sleep: a wait that ended, for an answer of the
// display among others. getrusage() is a plain system call, safe in a handler.
long wakeUps()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

void onTick(int)
{
    const std::int64_t cpu = cpuNanoseconds();
    const long woken = wakeUps();
    const bool busy = cpu - lastCpu >= BusyNanoseconds || woken - lastWakeUps >= BusyWakeUps;
    lastCpu = cpu;
    lastWakeUps = woken;
    quietTicks = busy ? 0 : quietTicks + 1;
    if (quietTicks < QuietTicksToStall)
        return;
    [[maybe_unused]] const auto written = ::write(StderrCapture::original(), line, lineSize);
    ::_exit(1);
}

void setTimer(long seconds)
{
    const itimerval every{{seconds, 0}, {seconds, 0}};
    ::setitimer(ITIMER_REAL, &every, nullptr);
}

} // namespace

StartWatchdog::StartWatchdog(const QByteArray &text)
{
    lineSize = std::min(static_cast<std::size_t>(text.size()), sizeof line);
    std::memcpy(line, text.constData(), lineSize);
    lastCpu = cpuNanoseconds();
    lastWakeUps = wakeUps();
    quietTicks = 0;
    struct sigaction action {};
    action.sa_handler = onTick;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &action, nullptr);
    setTimer(1);
}

StartWatchdog::~StartWatchdog()
{
    setTimer(0);
    std::signal(SIGALRM, SIG_DFL);
}

} // namespace pippanook
