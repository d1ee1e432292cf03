// SPDX-License-Identifier: MIT
#pragma once

#include "primes/division/CandidateWalk.h"

#include <cstdint>

// Between batches: where the next batch starts. During ShowPrimes: the
// current candidate.
extern std::uint32_t StartNumber;
// Distance from the current candidate to the next, 2 or 4.
extern std::uint8_t CandidateStep;

// The largest StartNumber that a batch is listed for.
constexpr std::uint32_t StartLimit = 999900000;

// Lists the 200 primes from StartNumber (from 2 when it is below 8) into the
// grid, writes the first of them into the number box unless the batch starts
// at 2, and leaves StartNumber at the candidate after the last one. Above
// StartLimit shows "number too big" and changes nothing.
void ShowPrimes();
