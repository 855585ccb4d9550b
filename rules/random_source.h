// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <random>

namespace pippanook {

// Where the holes come from: each call returns the next number of a uniform
// sequence in [0, 1). The game takes exactly one per tick and never seeds it.
using RandomSource = std::function<float()>;

// The program's own source: a Mersenne Twister seeded from the operating
// system's entropy, so that no two runs pop the squirrel up alike. Tests
// give it a seed of their own, to judge one known sequence every time.
class EntropyRandom {
public:
    EntropyRandom();
    explicit EntropyRandom(std::seed_seq &seed);
    float operator()();

private:
    std::mt19937 engine_;
};

// The float is built from the top 24 bits by hand: std::generate_canonical
// and uniform_real_distribution<float> can round up to 1.0, which would
// draw a tenth hole.
float unitFloatFromBits(std::uint32_t bits);

} // namespace pippanook
