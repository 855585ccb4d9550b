// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <random>

namespace pippanook {

// Where the holes come from: one number of a uniform sequence in [0, 1) a tick.
using RandomSource = std::function<float()>;

// A Mersenne Twister seeded from the kernel's entropy, so that no two runs pop
// the squirrel up alike; tests give it a seed of their own.
class EntropyRandom {
public:
    EntropyRandom();
    explicit EntropyRandom(std::seed_seq &seed);
    float operator()();

private:
    std::mt19937 engine_;
};

// By hand: std::generate_canonical and uniform_real_distribution<float> can
// round up to 1.0, which would draw a tenth hole.
float unitFloatFromBits(std::uint32_t bits);

} // namespace pippanook
