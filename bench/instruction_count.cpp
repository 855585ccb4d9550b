// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "instruction_count.h"

#include "child_process.h"
#include "monotonic_clock.h"
#include "window_watch.h"
#include "x_connection.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pippanook {

namespace {

// Callgrind runs a program some fifty times slower: a frame is the last
// once nothing has been drawn for this long.
constexpr std::int64_t Settled = 3000 * NanosPerMilli;
constexpr std::int64_t GiveUp = 120'000 * NanosPerMilli;

void note(int logFd, const std::string &program, const std::string &what)
{
    if (logFd >= 0)
        dprintf(logFd, "bench: callgrind: %s: %s\n", program.c_str(), what.c_str());
}

// The "summary:" line of a callgrind profile: the instructions it counted.
std::optional<double> summaryOf(const std::filesystem::path &profile)
{
    std::ifstream in(profile);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("summary:", 0) == 0)
            return std::strtod(line.c_str() + 8, nullptr);
    return std::nullopt;
}

// A folder of our own for the profiles and valgrind's pipes, gone when done.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pippanook-callgrind.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for callgrind's profiles");
        path_ = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

std::optional<double> countStartupInstructions(const std::string &program, int logFd)
{
    const ScratchDir scratch;
    const std::string vgdbPrefix = "--vgdb-prefix=" + (scratch.path() / "vgdb").string();
    XConnection x;
    x.watchTopLevels();
    x.movePointer(4000, 4000);
    x.idleUntil(nowNanos() + 50 * NanosPerMilli);

    const std::int64_t startedAt = nowNanos();
    ChildProcess child({VALGRIND, "--tool=callgrind", "--callgrind-out-file=" + (scratch.path() / "profile").string(),
                        vgdbPrefix, program},
                       false, logFd);

    xcb_window_t window = XCB_NONE;
    std::int64_t lastDrawing = 0;
    // Bounded: every turn waits for an event until a deadline no later than GiveUp.
    while (const auto event =
               x.waitEvent(lastDrawing ? std::min(startedAt + GiveUp, lastDrawing + Settled) : startedAt + GiveUp)) {
        if (window == XCB_NONE) {
            window = watchCreatedWindow(x, *event->event);
        } else if (x.drawingIn(*event->event, window)) {
            lastDrawing = event->at;
        }
    }
    if (!lastDrawing) {
        note(logFd, program, "no window of the game's size was drawn within 120 s");
        return std::nullopt;
    }

    // Dumped while the program waits: its exit would count too.
    ChildProcess dump({CALLGRIND_CONTROL, vgdbPrefix, "--dump", std::to_string(child.pid())}, false, logFd);
    const auto dumped = dump.waitExit(nowNanos() + 60'000 * NanosPerMilli);
    std::optional<double> count;
    if (dumped && WIFEXITED(dumped->status) && WEXITSTATUS(dumped->status) == 0)
        count = summaryOf(scratch.path() / "profile.1");
    if (!count)
        note(logFd, program, "callgrind_control --dump gave no profile");

    x.askWindowManagerToClose(window);
    if (!child.waitExit(nowNanos() + 60'000 * NanosPerMilli))
        note(logFd, program, "did not end within 60 s of a close through the window manager");
    return count;
}

} // namespace pippanook
