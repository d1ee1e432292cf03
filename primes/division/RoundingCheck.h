// SPDX-License-Identifier: MIT
#pragma once

#include "primes/division/TrialDivision.h"

#include <cstdint>

// The exhaustive check of a path's rounding step: every divisor 6k-1 and
// 6k+1 from 5 to 65600 with every quotient below 2^20 whose product stays
// below 2^32 (about 5.4 billion pairs), each of which the path must find
// exact. Also finds the pair whose quotient before rounding lies farthest
// from the true one: the margin the error argument leaves (below 0.5).
struct RoundingReport {
    std::uint64_t pairs = 0;
    std::uint64_t failures = 0;
    float largestError = 0;
    std::uint32_t worstDivisor = 0;
    std::uint32_t worstQuotient = 0;
};
RoundingReport CheckRoundingExhaustively(const DivisionPathEntry& path);
