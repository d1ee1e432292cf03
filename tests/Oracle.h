// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// Primes by a sieve of Eratosthenes over a window of numbers, written apart
// from the program's own trial division so that each checks the other.
namespace Oracle {

// The first `count` primes that are not smaller than `from`.
std::vector<std::uint32_t> PrimesFrom(std::uint64_t from, int count);

// The primes p with from <= p < to.
std::vector<std::uint32_t> PrimesBetween(std::uint64_t from, std::uint64_t to);

bool IsPrime(std::uint64_t n);

} // namespace Oracle
