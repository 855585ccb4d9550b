// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "child_process.h"

#include "monotonic_clock.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// posix_spawn takes the environment explicitly; passing environ gives each child the bench's own,
// DISPLAY included.
extern char **environ;

namespace pippanook {

ChildProcess::ChildProcess(const std::vector<std::string> &argv, bool captureOutput, int logFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (captureOutput) {
        // Both ends are close-on-exec, so only the write end, duplicated onto the child's stdout,
        // reaches it.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else if (logFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, logFd, STDOUT_FILENO);
    }
    if (logFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);

    std::vector<char *> args;
    args.reserve(argv.size() + 1);
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    // posix_spawn does no PATH search, so argv[0] must be a path to the program.
    const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        // The parent closes its write end, so reads see end-of-file once the child's side is
        // closed.
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
    if (failed) {
        // pid_ is reset so the destructor neither kills nor waits for a process that never
        // started.
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    }
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        kill();
        // A SIGKILL and up to 1 s of waiting reaps the child rather than leaving a zombie.
        waitExit(nowNanos() + 1000 * NanosPerMilli);
    }
    if (output_ >= 0)
        close(output_);
}

std::string ChildProcess::readOutput()
{
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    // Blocks until end-of-file, retrying on EINTR and stopping on any other read error; it returns
    // an empty string when nothing is captured.
    while (output_ >= 0 && ((got = read(output_, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)))
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

std::optional<ChildExit> ChildProcess::waitExit(std::int64_t deadline)
{
    for (;;) {
        int status = 0;
        rusage usage{};
        // Polled with WNOHANG every 2 ms until the deadline; on a timeout pid_ stays set, so a
        // later kill() or the destructor still reaches the child. On Linux ru_maxrss is in KiB.
        const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
        if (done == pid_) {
            pid_ = -1;
            return ChildExit{status, usage.ru_maxrss};
        }
        if (done < 0 || nowNanos() >= deadline)
            return std::nullopt;
        sleepUntilNanos(nowNanos() + 2 * NanosPerMilli);
    }
}

void ChildProcess::kill()
{
    if (pid_ > 0)
        ::kill(pid_, SIGKILL);
}

} // namespace pippanook
