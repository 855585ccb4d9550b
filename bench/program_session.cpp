// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "program_session.h"

#include "child_process.h"
#include "clock.h"
#include "cpu_time.h"
#include "layout.h"
#include "press_probe.h"
#include "x_connection.h"

#include <sys/wait.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace pippanook {

namespace {

constexpr PixelRect WholeWindow = ClientArea.inPixels();
constexpr PixelRect StartButton = Command1Place.inPixels();
// A frame counts as complete when it is what the window still shows after this long without drawing.
constexpr std::int64_t Settled = 300 * NanosPerMilli;
constexpr std::int64_t IdleSpan = 10'000 * NanosPerMilli;

struct Frame {
    std::int64_t at;
    std::vector<std::uint32_t> pixels;
    std::int64_t cpu; // the program's CPU time by then
};

void note(int logFd, const std::string &program, const char *what)
{
    if (logFd >= 0)
        dprintf(logFd, "bench: %s: %s\n", program.c_str(), what);
}

double millis(std::int64_t nanos)
{
    return static_cast<double>(nanos) / NanosPerMilli;
}

} // namespace

SessionFigures runSession(const std::string &program, bool idle, int logFd)
{
    SessionFigures figures;
    XConnection x;
    x.watchTopLevels();
    // Off any window, so that no hover effect joins the first frames.
    x.movePointer(4000, 4000);
    x.idleUntil(nowNanos() + 50 * NanosPerMilli);

    const std::int64_t startedAt = nowNanos();
    ChildProcess child({program}, false, logFd);

    xcb_window_t window = XCB_NONE;
    std::vector<Frame> frames;
    const std::int64_t giveUp = startedAt + 15'000 * NanosPerMilli;
    while (const auto event = x.waitEvent(frames.empty() ? giveUp : std::min(giveUp, frames.back().at + Settled))) {
        const auto type = event->event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY && window == XCB_NONE) {
            const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(*event->event);
            if (created.parent == x.root() && created.width == WholeWindow.Width &&
                created.height == WholeWindow.Height) {
                window = created.window;
                x.watchDrawing(window);
            }
        } else if (window != XCB_NONE && x.drawingIn(*event->event, window)) {
            if (auto pixels = x.pixels(window, WholeWindow))
                frames.push_back({event->at, std::move(*pixels), cpuNanos(child.pid())});
        }
    }
    if (frames.empty()) {
        note(logFd, program, "no window of the game's size was drawn within 15 s");
        return figures;
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].pixels == frames.back().pixels) {
            figures.startupMs = millis(frames[i].at - startedAt);
            figures.startupCpuMs = millis(frames[i].cpu);
            note(logFd, program,
                 ("first complete frame " + std::to_string(*figures.startupMs) + " ms after the start, drawing " +
                  std::to_string(i + 1) + " of " + std::to_string(frames.size()))
                     .c_str());
            break;
        }

    if (idle) {
        x.idleUntil(nowNanos() + 1000 * NanosPerMilli);
        const std::int64_t before = cpuNanos(child.pid());
        x.idleUntil(nowNanos() + IdleSpan);
        figures.waitingCpuMs = millis(cpuNanos(child.pid()) - before);
    }

    const PressOutcome press = pressUntilRedrawn(x, window, StartButton, 500 * NanosPerMilli);
    if (press.toScreen)
        figures.startPressMs = millis(*press.toScreen);
    else
        note(logFd, program, "the start button did not change within 500 ms of a press");

    if (idle) {
        x.idleUntil(press.releasedAt + 500 * NanosPerMilli);
        const std::int64_t before = cpuNanos(child.pid());
        x.idleUntil(nowNanos() + IdleSpan);
        figures.roundCpuMs = millis(cpuNanos(child.pid()) - before);
    }

    x.askWindowManagerToClose(window);
    const auto exit = child.waitExit(nowNanos() + 5000 * NanosPerMilli);
    if (!exit || !WIFEXITED(exit->status))
        note(logFd, program, "did not end within 5 s of a close through the window manager");
    else if (idle) // only a run that played a few ticks counts
        figures.peakMiB = static_cast<double>(exit->peakKiB) / 1024;
    return figures;
}

} // namespace pippanook
