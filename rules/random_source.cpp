// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "random_source.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>

namespace pippanook {

EntropyRandom::EntropyRandom()
{
    // One getrandom call: std::random_device makes 624, one RDSEED each, slow on some CPUs.
    std::array<std::uint32_t, std::mt19937::state_size> seed{};
    auto *bytes = reinterpret_cast<unsigned char *>(seed.data());
    std::size_t got = 0;
    // A signal can cut a request of over 256 bytes short; the rest comes after.
    for (int attempt = 0; attempt < 8 && got < sizeof seed; ++attempt) {
        const ssize_t more = getrandom(bytes + got, sizeof seed - got, 0);
        if (more > 0)
            got += static_cast<std::size_t>(more);
        else if (errno != EINTR)
            break;
    }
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
    constexpr float Scale = 1.0f / 16777216.0f;
    return static_cast<float>(bits >> 8) * Scale;
}

} // namespace pippanook
