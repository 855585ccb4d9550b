// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "controls.h"

namespace pippanook {

// Drawn in twips for a 96-dpi screen, 15 to a pixel, every place a whole pixel.
// No Qt type here, so that tools driving the window from outside read the same table.
inline constexpr int TwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return twips / TwipsPerPixel;
}

struct PixelRect {
    int x;
    int y;
    int width;
    int height;
};

struct TwipRect {
    int left;
    int top;
    int width;
    int height;

    constexpr PixelRect inPixels() const { return {pixels(left), pixels(top), pixels(width), pixels(height)}; }
};

inline constexpr TwipRect ClientArea{0, 0, 2565, 3270};

// The pictures' sizes, for whoever looks at the window from outside.
inline constexpr int HoleWidth = 480;
inline constexpr int HoleHeight = 495;
inline constexpr int SquirrelSide = 540;

enum class Align { Left, Centre };

// What each label is for; the names Label1 to Label5 say nothing of it.
enum class LabelRole { SquirrelsHeading, SquirrelsLeft, Percent, PercentHeading, FinalPanel };

// The labels, from the bottom of the stack up (Label4 covers Label3's first
// pixel, Label2 Label1's last). A number means little to a screen reader
// without its heading, so a label with a heading is labelled by it.
struct LabelPlace {
    const char *name;
    LabelRole role;
    LabelProps Controls::*props;
    TwipRect place;
    Align alignment;
    LabelProps Controls::*heading = nullptr;
};

inline constexpr LabelPlace LabelPlaces[] = {
    {"Label1", LabelRole::SquirrelsHeading, &Controls::Label1, {45, 2340, 1005, 240}, Align::Left},
    {"Label2", LabelRole::SquirrelsLeft, &Controls::Label2, {1035, 2340, 690, 240}, Align::Left, &Controls::Label1},
    {"Label3", LabelRole::Percent, &Controls::Label3, {1620, 2610, 690, 645}, Align::Left, &Controls::Label4},
    {"Label4", LabelRole::PercentHeading, &Controls::Label4, {45, 2610, 1590, 645}, Align::Left},
    {"Label5", LabelRole::FinalPanel, &Controls::Label5, {45, 45, 2490, 3210}, Align::Centre},
};

// The start button is a child window of its own, above every label.
inline constexpr TwipRect Command1Place{45, 1800, 1680, 510};
inline constexpr const char *Command1Caption = "Let the Squirrel-killing BEGIN!";

} // namespace pippanook
