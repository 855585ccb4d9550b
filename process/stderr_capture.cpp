// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "stderr_capture.h"

#include <atomic>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace pippanook {

namespace {

// STDERR_FILENO while nothing is held. Otherwise it is a copy of where stderr went before the pipe
// took descriptor 2.
std::atomic<int> savedStderr = STDERR_FILENO;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads it");

} // namespace

StderrCapture::StderrCapture()
{
    int ends[2];
    // Non-blocking: a flood of output is cut short rather than blocking the writer.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // The lowest number this copy can take is 3, so it never lands on 0, 1 or 2.
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        // Closes whatever was opened; saved is -1 when fcntl failed, and the check skips it.
        for (const int end : {ends[0], ends[1], saved})
            if (end >= 0)
                ::close(end);
        return;
    }
    ::close(ends[1]);
    savedStderr = saved;
    readEnd_ = ends[0];
}

QByteArray StderrCapture::take()
{
    QByteArray held;
    char chunk[4096];
    ssize_t size = 0;
    // Runs until read gives no more bytes; on an empty non-blocking pipe that is an error, not a
    // wait. With nothing held, readEnd_ is -1 and nothing is read.
    while (readEnd_ >= 0 && (size = ::read(readEnd_, chunk, sizeof chunk)) > 0)
        held.append(chunk, size);
    return held;
}

QByteArray StderrCapture::release()
{
    if (readEnd_ < 0)
        return {};
    QByteArray held = take();
    // Descriptor 2 is restored and savedStderr reset before the copy is closed, so realStderr
    // never names a closed descriptor.
    const int saved = savedStderr;
    ::dup2(saved, STDERR_FILENO);
    savedStderr = STDERR_FILENO;
    ::close(saved);
    ::close(readEnd_);
    // A second release, such as the destructor's after an explicit one, then returns empty.
    readEnd_ = -1;
    return held;
}

int StderrCapture::realStderr()
{
    return savedStderr;
}

} // namespace pippanook
