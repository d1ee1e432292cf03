// SPDX-License-Identifier: MIT
#pragma once

// What the walk (TrialDivision.cpp) and the vector kernels
// (DivisionTargets.cpp) share. For the listing's own use.

#include "primes/division/TrialDivision.h"

#include <cstdint>

namespace Division {

// Whether some divisor of the walk from the block starting at `from` up to
// `last` divides n. Every kernel answers this; for the walk it is the whole
// question, since the walk ends at `last` and stops early only at a divisor.
using Kernel = bool (*)(std::uint32_t n, std::uint32_t from, std::uint32_t last);

// The divisors come in blocks of eight, one block to 24: from a block's
// start b (5, 29, 53, ...) they are b + these offsets.
constexpr int BlockSpan = 24;
constexpr int Offsets[8] = {0, 2, 6, 8, 12, 14, 18, 20};

// Double precision, exact for any divisor: 2 lanes (SSE2, or any
// processor's generic vectors) or 4 (AVX2).
bool DivideDouble2(std::uint32_t n, std::uint32_t from, std::uint32_t last);
bool DivideDouble4(std::uint32_t n, std::uint32_t from, std::uint32_t last);

// Single precision for quotients below 2^20, one per target, with the
// check of their rounding step. Defined on x86-64 only.
bool DivideSse2(std::uint32_t n, std::uint32_t from, std::uint32_t last);
bool DivideAvx2(std::uint32_t n, std::uint32_t from, std::uint32_t last);
bool DivideAvx512(std::uint32_t n, std::uint32_t from, std::uint32_t last);
bool ExactSse2(const std::uint32_t* q, const std::uint32_t* d, int count, float* error);
bool ExactAvx2(const std::uint32_t* q, const std::uint32_t* d, int count, float* error);
bool ExactAvx512(const std::uint32_t* q, const std::uint32_t* d, int count, float* error);

// WebAssembly's SIMD128: double precision on two lanes, single precision on
// four, and the check of the latter's rounding. Defined where the build has
// SIMD128 only.
bool DivideDoubleSimd128(std::uint32_t n, std::uint32_t from, std::uint32_t last);
bool DivideSimd128(std::uint32_t n, std::uint32_t from, std::uint32_t last);
bool ExactSimd128(const std::uint32_t* q, const std::uint32_t* d, int count, float* error);

// Whether this processor has what a path needs.
bool Supports(DivisionPath path);

} // namespace Division

namespace Division {

// The divisors of vector `vector` of a round of `lanes`-wide vectors from
// the block start `from`: the blocks follow each other, eight divisors each.
inline void RoundDivisors(std::uint32_t from, int vector, int lanes, float* d)
{
    for (int i = 0; i < lanes; ++i) {
        const int k = vector * lanes + i;
        d[i] = float(from + std::uint32_t(BlockSpan * (k / 8) + Offsets[k % 8]));
    }
}

} // namespace Division
