// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "program_session.h"

#include "child_process.h"
#include "cpu_time.h"
#include "layout.h"
#include "monotonic_clock.h"
#include "press_probe.h"
#include "window_watch.h"
#include "x_connection.h"

#include <sys/wait.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply: the pixels come back while drawings are stamped

#include <algorithm>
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

// One drawing into the window, stamped as it came, and the server's count
// of our requests by then.
struct Drawing {
    std::int64_t at;
    std::uint16_t sequence;
    std::int64_t cpu; // the program's CPU time by then
};

// The window's pixels as the server sent them, read while the drawings go
// on: the reading never holds up the stamping of the next drawing.
struct Snapshot {
    unsigned sequence; // our request's
    std::vector<std::uint8_t> bytes;
};

// Whether the server had made a drawing before it took our request: an event
// carries the number of our last request taken when it was made.
bool madeBefore(const Drawing &drawing, unsigned request)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(drawing.sequence - request)) < 0;
}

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
    xcb_connection_t *connection = x.raw();
    std::vector<Drawing> drawings;
    std::vector<Snapshot> snapshots;
    xcb_get_image_cookie_t asked{};
    bool awaited = false; // the reply to `asked`
    std::size_t seenWhenAsked = 0;
    const auto askPixels = [&] {
        awaited = true;
        asked = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                              static_cast<std::uint16_t>(WholeWindow.width),
                              static_cast<std::uint16_t>(WholeWindow.height), ~0u);
        xcb_flush(connection);
        seenWhenAsked = drawings.size();
    };
    const std::int64_t giveUp = startedAt + 15'000 * NanosPerMilli;
    // Bounded by giveUp: every turn waits for an event or for the time to pass.
    for (;;) {
        if (awaited) {
            void *reply = nullptr;
            xcb_generic_error_t *error = nullptr;
            if (xcb_poll_for_reply(connection, asked.sequence, &reply, &error)) {
                const auto image = own(static_cast<xcb_get_image_reply_t *>(reply));
                own(error);
                if (image) {
                    const std::uint8_t *data = xcb_get_image_data(image.get());
                    snapshots.push_back({asked.sequence, {data, data + xcb_get_image_data_length(image.get())}});
                }
                awaited = false;
                if (drawings.size() > seenWhenAsked)
                    askPixels();
            }
        }
        const std::int64_t settled = drawings.empty() ? giveUp : std::min(giveUp, drawings.back().at + Settled);
        if (!awaited && nowNanos() >= settled)
            break;
        // While a reply is awaited, look for it every millisecond.
        const auto event = x.waitEvent(awaited ? std::min(giveUp, nowNanos() + NanosPerMilli) : settled);
        if (!event) {
            if (nowNanos() >= giveUp)
                break;
            continue;
        }
        if (window == XCB_NONE) {
            window = watchCreatedWindow(x, *event->event);
        } else if (x.drawingIn(*event->event, window)) {
            drawings.push_back({event->at, event->event->sequence, cpuNanos(child.pid())});
            if (!awaited)
                askPixels();
        }
    }
    if (snapshots.empty()) {
        note(logFd, program, "no window of the game's size was drawn within 15 s");
        return figures;
    }
    // The first complete frame: the drawings the first snapshot like the last one shows.
    for (const Snapshot &snapshot : snapshots) {
        if (snapshot.bytes != snapshots.back().bytes)
            continue;
        const auto shown =
            static_cast<std::size_t>(std::count_if(drawings.begin(), drawings.end(), [&](const Drawing &drawing) {
                return madeBefore(drawing, snapshot.sequence);
            }));
        if (shown == 0)
            break;
        const Drawing &last = drawings[shown - 1];
        figures.startupMs = millis(last.at - startedAt);
        figures.startupCpuMs = millis(last.cpu);
        note(logFd, program,
             ("first complete frame " + std::to_string(*figures.startupMs) + " ms after the start, drawing " +
              std::to_string(shown) + " of " + std::to_string(drawings.size()) + ", snapshot " +
              std::to_string(&snapshot - snapshots.data() + 1) + " of " + std::to_string(snapshots.size()))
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
