// SPDX-License-Identifier: MIT
#include "tests/Oracle.h"

#include <algorithm>

namespace Oracle {
namespace {

// Finds primes by striking out multiples: SmallPrimes sieves up to 65536 once, and Sieve uses that
// list to clear a window of numbers. PrimesFrom moves over adjoining windows until it has enough,
// while PrimesBetween takes its whole range as one window. IsPrime divides by the same list
// instead.
const std::vector<std::uint32_t>& SmallPrimes()
{
    // Enough for every number below 2^32.
    static const std::vector<std::uint32_t> primes = [] {
        constexpr std::uint32_t limit = 65536;
        std::vector<bool> composite(limit + 1, false);
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 2; i <= limit; ++i) {
            if (composite[i])
                continue;
            found.push_back(i);
            // Smaller multiples of i have a smaller prime factor and are already marked.
            for (std::uint64_t j = std::uint64_t(i) * i; j <= limit; j += i)
                composite[j] = true;
        }
        return found;
    }();
    return primes;
}

// Appends the primes in [low, high) to `out`, at most `count` of them in all.
void Sieve(std::uint64_t low, std::uint64_t high, std::size_t count, std::vector<std::uint32_t>& out)
{
    low = std::max<std::uint64_t>(low, 2);
    if (high <= low)
        return;
    std::vector<bool> composite(high - low, false);
    for (std::uint32_t p : SmallPrimes()) {
        const std::uint64_t p2 = std::uint64_t(p) * p;
        if (p2 >= high)
            break;
        // The first multiple of p from low on: for p = 7 and low = 100, 106 / 7 * 7 = 105.
        // Starting no lower than the square keeps p itself unmarked.
        for (std::uint64_t j = std::max(p2, (low + p - 1) / p * p); j < high; j += p)
            composite[j - low] = true;
    }
    for (std::uint64_t n = low; n < high && out.size() < count; ++n)
        if (!composite[n - low])
            out.push_back(std::uint32_t(n));
}

} // namespace

std::vector<std::uint32_t> PrimesFrom(std::uint64_t from, int count)
{
    std::vector<std::uint32_t> result;
    constexpr std::uint64_t window = 1 << 16;
    // Sieve compares count with the whole of result, so the last window adds no surplus.
    for (std::uint64_t low = from; int(result.size()) < count; low += window)
        Sieve(low, low + window, std::size_t(count), result);
    return result;
}

std::vector<std::uint32_t> PrimesBetween(std::uint64_t from, std::uint64_t to)
{
    std::vector<std::uint32_t> result;
    // The largest size_t, so in effect no limit.
    Sieve(from, to, std::size_t(-1), result);
    return result;
}

bool IsPrime(std::uint64_t n)
{
    if (n < 2)
        return false;
    // Division by the sieved primes up to the square root.
    for (std::uint32_t p : SmallPrimes()) {
        if (std::uint64_t(p) * p > n)
            return true;
        if (n % p == 0)
            return false;
    }
    return true;
}

} // namespace Oracle
