// SPDX-License-Identifier: MIT
#pragma once

// A batch of primes as the listing finds it, with any way of dividing: what
// both benchmark programs time. No toolkit.

#include "primes/division/CandidateWalk.h"
#include "primes/division/TrialDivision.h"

#include <cstdint>

// The listing's own walk from `start` with this way of dividing, its primes
// not drawn; returns the last.
template <bool (*Test)(std::uint32_t)> std::uint32_t Batch(std::uint32_t start)
{
    std::uint32_t candidate = start, last = 0;
    std::uint8_t step = 0;
    WalkBatch<Test>(candidate, step, [&last](std::uint32_t prime, std::uint8_t) { last = prime; });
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
