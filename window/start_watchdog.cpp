#include "start_watchdog.h"

#include "stderr_capture.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace pippanook {

namespace {

constexpr int QuietTicksToStall = 4;
constexpr std::int64_t BusyNanoseconds = 10'000'000; // in a one-second tick

// The handler reads only these, set before the timer starts.
char line[512];
std::size_t lineSize = 0;

std::int64_t lastCpu = 0;
std::int64_t lastRead = 0;
std::int64_t ownRead = 0; // what the last look at /proc/self/io read itself
int quietTicks = 0;

std::int64_t cpuNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The bytes the process has read from anything, the display's socket among
// them: "rchar:" opens /proc/self/io. Parsed by hand, as a handler may not
// call the C library's parsers; -1 where it cannot be read.
std::int64_t bytesRead()
{
    const int descriptor = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    char text[256];
    const ssize_t size = ::read(descriptor, text, sizeof text);
    ::close(descriptor);
    constexpr char key[] = "rchar: ";
    if (size < static_cast<ssize_t>(sizeof key) || std::memcmp(text, key, sizeof key - 1) != 0)
        return -1;
    ownRead = size;
    std::int64_t value = 0;
    for (ssize_t i = sizeof key - 1; i < size && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

void onTick(int)
{
    const std::int64_t before = ownRead;
    const std::int64_t cpu = cpuNanoseconds();
    const std::int64_t read = bytesRead();
    const bool busy = cpu - lastCpu >= BusyNanoseconds || (read >= 0 && read - lastRead > before);
    lastCpu = cpu;
    lastRead = read;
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
    lastRead = bytesRead();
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
