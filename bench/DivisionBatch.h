// SPDX-License-Identifier: MIT
#pragma once

// A batch of primes as the listing finds it, with any way of dividing: what
// both benchmark programs time. No toolkit.

#include "TrialDivision.h"

#include <cstdint>

// Steps through the candidates 6k+1 and 6k+5 from `start` as the listing
// does, until 200 primes are found; returns the last.
template <bool (*Test)(std::uint32_t)> std::uint32_t Batch(std::uint32_t start)
{
    int found = 0;
    std::uint32_t n = start, last = 0;
    if (n < 8) {
        found = 3;
        n = 7;
    } else {
        n += (const std::uint8_t[]) {1, 0, 3, 2, 1, 0}[n % 6];
    }
    std::uint8_t step = n % 3 == 1 ? 4 : 2;
    do {
        if (Test(n)) {
            last = n;
            ++found;
        }
        n += step;
        step = 6 - step;
    } while (found < 200);
    return last;
}

// The start numbers timed: small numbers, where few divisors are tried, up
// to the largest the window takes.
inline constexpr std::uint32_t Starts[] = {2, 1000, 1000000, 100000000, 999900000};
// Those that each path is timed at beside the plain walk.
inline constexpr std::uint32_t PathStarts[] = {1000000, 999900000};

// The rounding step of every single-precision path, checked for every case
// it can meet (RoundingCheck.h); prints a line a path and returns the exit
// status.
int CheckRounding();
