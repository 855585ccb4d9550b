// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <vector>

namespace pippanook {

// A random source that replays given numbers (cycling) and counts its draws.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<float> numbers) : numbers_(std::move(numbers)) {}

    float next() { return numbers_[draws_++ % numbers_.size()]; }
    std::size_t draws() const { return draws_; }

private:
    std::vector<float> numbers_;
    std::size_t draws_ = 0;
};

// The number that draws hole k (1..9): the middle of its ninth of [0, 1).
inline float numberForHole(int k)
{
    return (static_cast<float>(k) - 0.5f) / 9.0f;
}

} // namespace pippanook
