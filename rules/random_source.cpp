// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "random_source.h"

#include <array>

namespace pippanook {

EntropyRandom::EntropyRandom()
{
    std::random_device device;
    std::array<std::uint32_t, std::mt19937::state_size> seed{};
    for (auto &word : seed)
        word = device();
    std::seed_seq sequence(seed.begin(), seed.end());
    engine_.seed(sequence);
}

EntropyRandom::EntropyRandom(std::seed_seq &seed) : engine_(seed)
{
}

float EntropyRandom::operator()()
{
    return unitFloatFromBits(static_cast<std::uint32_t>(engine_()));
}

float unitFloatFromBits(std::uint32_t bits)
{
    // 24 bits fit a float's significand exactly: the largest value is 1 - 2^-24.
    constexpr float scale = 1.0f / 16777216.0f;
    return static_cast<float>(bits >> 8) * scale;
}

} // namespace pippanook
