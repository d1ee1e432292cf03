// SPDX-License-Identifier: MIT
#include "TrialDivision.h"

#include <cmath>

bool PassesTrialDivisionPlain(std::uint32_t n)
{
    std::uint32_t divisor = 5;
    std::uint8_t step = 2;
    for (;;) {
        if (n % divisor == 0)
            return false;
        if (divisor >= n / divisor)
            return true;
        divisor += step;
        step = 6 - step;
    }
}

namespace {

// The last divisor that the walk tries. The walk stops at the first divisor d
// with d >= n div d, which for positive integers is n < d * (d + 1); every
// divisor before it fails that test, so n is composite exactly when some
// divisor up to and including that one divides it.
std::uint32_t LastDivisor(std::uint32_t n)
{
    auto past = [n](std::uint64_t d) { return n < d * (d + 1); };
    std::uint64_t m = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (m > 0 && past(m - 1))
        --m;
    while (!past(m))
        ++m;
    // m is the least integer with n < m (m + 1); the walk stops at the first
    // of its divisors (5, then 6k-1 and 6k+1) not below m.
    if (m <= 5)
        return 5;
    switch (m % 6) {
    case 0:
        return std::uint32_t(m + 1);
    case 1:
    case 5:
        return std::uint32_t(m);
    default: // 2, 3, 4
        return std::uint32_t(m + 5 - m % 6);
    }
}

} // namespace

// Divides in double precision, eight divisors at a time, so that the vector
// unit does the work of the integer divider. This is exact: n < 2^32, so n
// and d are exact doubles; if d divides n the quotient is an exact integer,
// and if not, n / d lies at least 1/d from the nearest integer, while the
// rounding error is at most (n / d) * 2^-53 < 1/d. So the rounded quotient is
// an integer exactly when d divides n. The quotient is below 2^30, so the
// truncation through a 32-bit integer is exact too.
//
// Eight divisors (four steps of 6) a round; lanes past the last divisor are
// masked out, and a round stops the walk as soon as one lane divides.
// Built for plain x86-64 with wider variants picked at run time.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
bool PassesTrialDivision(std::uint32_t n)
{
    constexpr int Lanes = 8;
    // Offsets of the divisors 6k-1, 6k+1, 6k+5, 6k+7, ... from 6k-1.
    constexpr double Offset[Lanes] = {0, 2, 6, 8, 12, 14, 18, 20};
    const std::uint32_t last = LastDivisor(n);
    const double x = n;
    const double lastD = last;
    for (std::uint32_t first = 5; first <= last; first += 24) {
        const double base = first;
        int divides = 0;
        for (int i = 0; i < Lanes; ++i) {
            const double d = base + Offset[i];
            const double q = x / d;
            const double whole = static_cast<double>(static_cast<std::int32_t>(q));
            divides |= (q == whole) & (d <= lastD);
        }
        if (divides)
            return false;
    }
    return true;
}
