// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// The kit's X client for shell scripts, so that they need no image tool and
// restate nothing of the window's layout:
//   x11_probe pixels WINDOW X Y WIDTH HEIGHT  prints "r g b" for each pixel, row by row
//   x11_probe close WINDOW                    asks the window manager to close WINDOW
//   x11_probe state WINDOW add|remove ATOM    asks it to change a _NET_WM_STATE of WINDOW
//   x11_probe wm-ready SECONDS                waits until a window manager manages new windows
//   x11_probe place start|hole K|label K      prints "X Y WIDTH HEIGHT" of that control, in pixels
//   x11_probe place squirrel K                the same of the squirrel over hole K
//   x11_probe squirrel WINDOW                 prints the hole (1 to 9) the squirrel shows over, if any
// WINDOW is an X window id, decimal or 0x-hexadecimal. Exit status 2 on any
// failure, 1 when wm-ready times out.

#include "hole_grid.h"
#include "layout.h"
#include "monotonic_clock.h"
#include "x_connection.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace pippanook {

namespace {

[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "x11_probe: %s\n", message.c_str());
    std::exit(2);
}

std::uint32_t number(const char *text)
{
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (*text == '\0' || *end != '\0' || value > UINT32_MAX)
        die(std::string("not a number: ") + text);
    return static_cast<std::uint32_t>(value);
}

PixelRect holeRect(int k, int width = HoleWidth, int height = HoleHeight)
{
    const HolePosition &at = HolePositions[static_cast<std::size_t>(k - 1)];
    return TwipRect{at.left, at.top, width, height}.inPixels();
}

void printRect(const PixelRect &r)
{
    std::printf("%d %d %d %d\n", r.x, r.y, r.width, r.height);
}

std::vector<std::uint32_t> readPixels(XConnection &x, xcb_window_t window, const PixelRect &rect)
{
    auto pixels = x.pixels(window, rect);
    if (!pixels)
        die("cannot read the window's pixels (is it mapped and is the area inside it?)");
    return *pixels;
}

// A bare hole is pure black on pure white; the squirrel's opaque square,
// wherever it stands, covers its hole wholly with other colours.
void printSquirrel(XConnection &x, xcb_window_t window)
{
    for (int k = 1; k <= HoleCount; ++k)
        for (const std::uint32_t pixel : readPixels(x, window, holeRect(k)))
            if (pixel != 0 && pixel != 0xFFFFFF) {
                std::printf("%d\n", k);
                return;
            }
}

[[noreturn]] void usage()
{
    die("usage: x11_probe pixels WINDOW X Y WIDTH HEIGHT | close WINDOW | state WINDOW add|remove ATOM"
        " | wm-ready SECONDS | place start|hole K|label K|squirrel K | squirrel WINDOW");
}

int run(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    const std::string action = argc > 3 ? argv[3] : "";
    if (command == "place" && argc == 3 && std::string(argv[2]) == "start") {
        printRect(Command1Place.inPixels());
        return 0;
    }
    if (command == "place" && argc == 4 && std::string(argv[2]) == "label") {
        const std::string name = std::string("Label") + argv[3];
        for (const LabelPlace &label : LabelPlaces)
            if (label.name == name) {
                printRect(label.place.inPixels());
                return 0;
            }
        die("labels are numbered 1 to 5");
    }
    if (command == "place" && argc == 4 && (std::string(argv[2]) == "hole" || std::string(argv[2]) == "squirrel")) {
        const auto k = static_cast<int>(number(argv[3]));
        if (k < 1 || k > HoleCount)
            die("holes are numbered 1 to 9");
        printRect(std::string(argv[2]) == "hole" ? holeRect(k) : holeRect(k, SquirrelSide, SquirrelSide));
        return 0;
    }

    XConnection x;
    if (command == "wm-ready" && argc == 3)
        return x.windowManagerManages(nowNanos() + std::int64_t{number(argv[2])} * 1000 * NanosPerMilli) ? 0 : 1;
    if (argc < 3)
        usage();
    const xcb_window_t window = number(argv[2]);
    if (command == "pixels" && argc == 7) {
        const PixelRect area{static_cast<int>(number(argv[3])), static_cast<int>(number(argv[4])),
                             static_cast<int>(number(argv[5])), static_cast<int>(number(argv[6]))};
        for (const std::uint32_t pixel : readPixels(x, window, area))
            std::printf("%u %u %u\n", pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF);
    } else if (command == "close" && argc == 3) {
        x.askWindowManagerToClose(window);
    } else if (command == "state" && argc == 5 && (action == "add" || action == "remove")) {
        x.askWindowManagerForState(window, action == "add", argv[4]);
    } else if (command == "squirrel" && argc == 3) {
        printSquirrel(x, window);
    } else {
        usage();
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}

} // namespace

} // namespace pippanook

int main(int argc, char **argv)
{
    try {
        return pippanook::run(argc, argv);
    } catch (const std::exception &error) {
        pippanook::die(error.what());
    }
}
