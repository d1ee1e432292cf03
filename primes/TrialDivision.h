// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Trial division of a candidate n >= 7 that is not a multiple of 2 or 3, by
// the divisors 5, 7, 11, 13, 17, 19, 23, 25, ... (the numbers 6k-1 and 6k+1).
// For each divisor d in turn: if d divides n, n is composite; else if
// d >= n / d (integer quotient), n is prime; else on to the next divisor.
// Returns true for prime.
bool PassesTrialDivision(std::uint32_t n);

// The ways the vector unit can test divisors; PassesTrialDivision takes the
// best one that the processor has, chosen once.
enum class DivisionPath {
    Sse2, // reciprocal estimate and a Newton step, 4 lanes (plain x86-64)
    Avx2, // the same with FMA, 8 lanes
    Avx512, // the same with the finer estimate, 16 lanes
};
bool PathAvailable(DivisionPath path);
// PassesTrialDivision on the given path; the path must be available.
bool PassesTrialDivisionOn(DivisionPath path, std::uint32_t n);
// PassesTrialDivision with the small divisors (those whose quotient reaches
// 2^20) taken in double precision on 2 or 4 lanes, whichever the processor
// running it would use, and the rest as plain divisions.
bool PassesTrialDivisionDoubleOnly(std::uint32_t n);

// Whether the path finds that each d[i] divides q[i] * d[i], for i below
// `count`; each d is at most 65537 and each q below 2^20, their product
// below 2^32. Checks the rounding step that the path rests on.
bool PathFindsExactQuotients(DivisionPath path, const std::uint32_t* q, const std::uint32_t* d, int count);

// The same walk with one integer division per divisor, as plainly as it
// reads above: the reference that the fast one is checked and timed against.
bool PassesTrialDivisionPlain(std::uint32_t n);
