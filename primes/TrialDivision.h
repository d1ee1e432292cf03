// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Trial division of a candidate n >= 7 that is not a multiple of 2 or 3, by
// the divisors 5, 7, 11, 13, 17, 19, 23, 25, ... (the numbers 6k-1 and 6k+1).
// For each divisor d in turn: if d divides n, n is composite; else if
// d >= n / d (integer quotient), n is prime; else on to the next divisor.
// Returns true for prime.
bool PassesTrialDivision(std::uint32_t n);

// PassesTrialDivision on a vector unit of `lanes` lanes (2, or 4 where the
// processor has AVX2), whichever the processor running it would get.
bool PassesTrialDivisionOn(int lanes, std::uint32_t n);

// The same walk with one integer division per divisor, as plainly as it
// reads above: the reference that the fast one is checked and timed against.
bool PassesTrialDivisionPlain(std::uint32_t n);
