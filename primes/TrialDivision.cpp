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

// Divides in double precision, several divisors at a time, so that the
// vector unit does the work of the integer divider. This is exact: n < 2^32,
// so n and d are exact doubles; if d divides n the quotient is an exact
// integer, and if not, n / d lies at least 1/d from the nearest integer, while
// the rounding error is at most (n / d) * 2^-53 < 1/d. So the rounded quotient
// is an integer exactly when d divides n. The quotient is below 2^30, so the
// truncation through a 32-bit integer is exact too.
//
// Eight divisors (four steps of 6) a round, as vectors of Width lanes; lanes
// past the last divisor are masked out, and the walk stops after the first
// round in which one divides.
namespace {

template <int Width> struct Lanes {
    typedef double Doubles __attribute__((vector_size(8 * Width)));
    typedef std::int32_t Ints __attribute__((vector_size(4 * Width)));
    typedef std::int64_t Mask __attribute__((vector_size(8 * Width)));
};

constexpr int RoundSize = 8;

template <int Width> [[gnu::always_inline]] inline bool Divide(std::uint32_t n, std::uint32_t last)
{
    using Doubles = typename Lanes<Width>::Doubles;
    using Ints = typename Lanes<Width>::Ints;
    using Mask = typename Lanes<Width>::Mask;
    constexpr int Vectors = RoundSize / Width;
    constexpr double Divisors[RoundSize] = {5, 7, 11, 13, 17, 19, 23, 25};
    Doubles d[Vectors];
    for (int v = 0; v < Vectors; ++v)
        for (int i = 0; i < Width; ++i)
            d[v][i] = Divisors[v * Width + i];
    const double x = n;
    const double lastD = last;
    for (std::uint32_t first = 5; first <= last; first += 3 * RoundSize) {
        Mask divides = {};
        for (int v = 0; v < Vectors; ++v) {
            const Doubles q = x / d[v];
            const Doubles whole = __builtin_convertvector(__builtin_convertvector(q, Ints), Doubles);
            divides |= (q == whole) & (d[v] <= lastD);
            d[v] += 3 * RoundSize;
        }
        std::int64_t any = 0;
        for (int i = 0; i < Width; ++i)
            any |= divides[i];
        if (any)
            return false;
    }
    return true;
}

// Plain x86-64 has two lanes (SSE2); AVX2, where the processor has it, four.
// (AVX-512's eight lanes measured slower here than two rounds of four.)
bool DivideTwoLanes(std::uint32_t n, std::uint32_t last)
{
    return Divide<2>(n, last);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] bool DivideFourLanes(std::uint32_t n, std::uint32_t last)
{
    return Divide<4>(n, last);
}
#endif

using Divider = bool (*)(std::uint32_t, std::uint32_t);

Divider ChooseDivider()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return DivideFourLanes;
#endif
    return DivideTwoLanes;
}

} // namespace

bool PassesTrialDivisionOn(int lanes, std::uint32_t n)
{
#if defined(__x86_64__)
    if (lanes == 4 && ChooseDivider() == DivideFourLanes)
        return DivideFourLanes(n, LastDivisor(n));
#endif
    (void)lanes;
    return DivideTwoLanes(n, LastDivisor(n));
}

bool PassesTrialDivision(std::uint32_t n)
{
    static const Divider divide = ChooseDivider();
    return divide(n, LastDivisor(n));
}
