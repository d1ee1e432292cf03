// SPDX-License-Identifier: MIT
#pragma once

// How a batch walks its candidates, apart from where its primes go: the
// listing draws them, the benchmarks time the same walk with each way of
// dividing. No form library.

#include <cstdint>

// The primes below the first candidate, 7.
inline constexpr std::uint8_t SmallPrimes[3] = {2, 3, 5};
// A batch from below this starts with the small primes, from 2.
inline constexpr std::uint32_t SmallStart = 8;
inline constexpr std::uint8_t BatchSize = 200;

// Finds the BatchSize primes from `candidate` and hands each to
// found(prime, index) in order: from below SmallStart the small primes
// first, then every number 6k+1 or 6k+5 that Passes. The caller keeps the
// walk's state: `candidate` is the number being tried (at the end, the one
// after the last prime) and `step` the distance to the next, 2 or 4.
template <bool (*Passes)(std::uint32_t), typename Found>
void WalkBatch(std::uint32_t& candidate, std::uint8_t& step, Found&& found)
{
    // What to add to a number to reach the next one of the form 6k+1 or
    // 6k+5, by its remainder modulo 6.
    constexpr std::uint8_t ToCandidate[6] = {1, 0, 3, 2, 1, 0};
    std::uint8_t shown = 0;
    if (candidate < SmallStart) {
        for (std::uint8_t prime : SmallPrimes) {
            found(std::uint32_t(prime), shown);
            ++shown;
        }
        candidate = 7;
    } else {
        candidate += ToCandidate[candidate % 6];
    }
    step = candidate % 3 == 1 ? 4 : 2;
    do {
        if (Passes(candidate)) {
            found(candidate, shown);
            ++shown;
        }
        candidate += step;
        step = 6 - step;
    } while (shown < BatchSize);
}
