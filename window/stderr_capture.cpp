/*
 * Redirects descriptor 2 into a non-blocking pipe while a capture lives, and keeps the real stderr
 * on a duplicate that signal handlers reach through original(). take() drains the pipe and leaves
 * stderr redirected. release() restores descriptor 2 before it drains and closes the pipe, so
 * later calls and the destructor find nothing left.
 */
#include "stderr_capture.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace pippanook {

namespace {

// Descriptor 2 itself whenever no capture holds it.
volatile std::sig_atomic_t originalStderr = STDERR_FILENO;

} // namespace

int StderrCapture::original()
{
    return originalStderr;
}

StderrCapture::StderrCapture()
{
    int ends[2];
    // Non-blocking: a flood of output is cut short rather than blocking the start.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Saved at descriptor 3 or above, clear of the standard three.
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        for (const int end : {ends[0], ends[1], saved})
            if (end >= 0)
                ::close(end);
        return;
    }
    ::close(ends[1]);
    originalStderr = saved;
    readEnd_ = ends[0];
}

StderrCapture::~StderrCapture()
{
    const QByteArray held = release();
    if (!held.isEmpty()) [[maybe_unused]]
        const auto written = ::write(STDERR_FILENO, held.constData(), static_cast<size_t>(held.size()));
}

QByteArray StderrCapture::take()
{
    QByteArray held;
    char chunk[4096];
    ssize_t size = 0;
    while (readEnd_ >= 0 && (size = ::read(readEnd_, chunk, sizeof chunk)) > 0)
        held.append(chunk, size);
    return held;
}

QByteArray StderrCapture::release()
{
    if (readEnd_ < 0)
        return {};
    const int saved = originalStderr;
    ::dup2(saved, STDERR_FILENO);
    originalStderr = STDERR_FILENO;
    ::close(saved);
    QByteArray held = take();
    ::close(readEnd_);
    readEnd_ = -1;
    return held;
}

} // namespace pippanook
