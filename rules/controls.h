// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

namespace pippanook {

// The control properties the handlers set, as plain data the window copies onto
// the screen after every handler; they keep the names the game's documents give them.
// NOLINTBEGIN(readability-identifier-naming)
struct ButtonProps {
    bool Visible = true;

    bool operator==(const ButtonProps &) const = default;
};

struct LabelProps {
    bool Visible = true;
    std::string Caption;

    bool operator==(const LabelProps &) const = default;
};

struct ImageProps {
    bool Visible = false;
    float Left = 0; // twips
    float Top = 0;  // twips

    bool operator==(const ImageProps &) const = default;
};

struct TimerProps {
    std::int32_t Interval = 1000; // ms
    bool Enabled = false;

    bool operator==(const TimerProps &) const = default;
};

struct Controls {
    ButtonProps Command1;
    LabelProps Label1{true, "Squirrels left:"};
    LabelProps Label2{true, ""};
    LabelProps Label3{true, ""};
    LabelProps Label4{true, "Your % hit is:"};
    LabelProps Label5{false, ""};
    ImageProps Image10{false, 90, 1260}; // parked on hole 7, hidden
    TimerProps Timer1;

    bool operator==(const Controls &) const = default;
};
// NOLINTEND(readability-identifier-naming)

} // namespace pippanook
