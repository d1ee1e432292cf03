// SPDX-License-Identifier: MIT
#include "primes/division/TrialDivision.h"

#include "primes/division/DivisionKernels.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

using Division::BlockSpan;
using Division::Kernel;

enum Verdict { Composite, Prime, Undecided };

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

// One divisor of the walk, as a constant: a division by a constant is a
// multiplication.
template <std::uint32_t D> inline Verdict Try(std::uint32_t n)
{
    if (n % D == 0)
        return Composite;
    // d >= n div d exactly when n < d (d + 1), as with LastDivisor.
    if (n < D * (D + 1))
        return Prime;
    return Undecided;
}

// The walk's first divisors, one at a time as it reads them: most
// candidates have a small factor. The vectors take over from 29.
constexpr std::uint32_t FirstDivisors[] = {5, 7, 11, 13, 17, 19, 23, 25};
constexpr std::uint32_t VectorsFrom = 29;

template <std::size_t... I> inline Verdict FirstRound(std::uint32_t n, std::index_sequence<I...>)
{
    Verdict v = Undecided;
    (void)(((v = Try<FirstDivisors[I]>(n)) != Undecided) || ...);
    return v;
}

// The kernels one path uses.
struct Kernels {
    Kernel small; // double precision, for quotients of 2^20 and more
    Kernel large; // single precision; null for double precision throughout
    // For short walks, where the widest vectors would mostly test divisors
    // past a small factor; null for the same as `large`.
    Kernel shorter;
};

// A walk whose last divisor lies below this is done sooner by the divider
// than set up on vectors.
constexpr std::uint32_t ShortWalk = 100;
// Single-precision walks spanning fewer values than this (about a third as
// many divisors) take the shorter kernel.
constexpr std::uint32_t ShortVectorSpan = 1536;

// The walk past its first round.
[[gnu::always_inline]] inline bool Rest(const Kernels& kernels, std::uint32_t n)
{
    const std::uint32_t last = LastDivisor(n);
    if (last < ShortWalk) {
        std::uint32_t divisor = VectorsFrom;
        for (std::uint8_t step = 2; divisor <= last; divisor += step, step = 6 - step)
            if (n % divisor == 0)
                return false;
        return true;
    }
    // The blocks whose divisors may have a quotient of 2^20 or more in
    // double precision, the rest in single.
    const std::uint32_t small = n >> 20;
    const std::uint32_t split =
        small < VectorsFrom ? VectorsFrom : VectorsFrom + BlockSpan * ((small - VectorsFrom) / BlockSpan + 1);
    if (split > VectorsFrom && kernels.small(n, VectorsFrom, std::min(last, split - 1)))
        return false;
    if (split > last)
        return true;
    if (!kernels.large)
        return !kernels.small(n, split, last);
    const bool shortSpan = kernels.shorter && last - split < ShortVectorSpan;
    return !(shortSpan ? kernels.shorter : kernels.large)(n, split, last);
}

// The first round, inline wherever the walk is called.
[[gnu::always_inline]] inline Verdict First(std::uint32_t n)
{
    return FirstRound(n, std::make_index_sequence<std::size(FirstDivisors)>());
}

#if defined(__x86_64__)
constexpr Kernels Sse2Kernels {Division::DivideDouble2, Division::DivideSse2, nullptr};
constexpr Kernels Avx2Kernels {Division::DivideDouble4, Division::DivideAvx2, nullptr};
constexpr Kernels Avx512Kernels {Division::DivideDouble4, Division::DivideAvx512, Division::DivideAvx2};
#endif
#if defined(__wasm_simd128__)
constexpr Kernels Simd128Kernels {Division::DivideDoubleSimd128, Division::DivideSimd128, nullptr};
#endif
constexpr Kernels DoubleOnlyKernels {Division::DivideDouble2, nullptr, nullptr};

template <const Kernels& K> bool RestWith(std::uint32_t n)
{
    return Rest(K, n);
}

template <const Kernels& K> bool PassesWith(std::uint32_t n)
{
    const Verdict first = First(n);
    return first == Undecided ? Rest(K, n) : first == Prime;
}

} // namespace

template <> bool PassesTrialDivisionOn<DivisionPath::DoubleOnly>(std::uint32_t n)
{
    return PassesWith<DoubleOnlyKernels>(n);
}
#if defined(__x86_64__)
template <> bool PassesTrialDivisionOn<DivisionPath::Sse2>(std::uint32_t n)
{
    return PassesWith<Sse2Kernels>(n);
}
template <> bool PassesTrialDivisionOn<DivisionPath::Avx2>(std::uint32_t n)
{
    return PassesWith<Avx2Kernels>(n);
}
template <> bool PassesTrialDivisionOn<DivisionPath::Avx512>(std::uint32_t n)
{
    return PassesWith<Avx512Kernels>(n);
}
#else
// Paths this build does not have: never available, never run.
template <> bool PassesTrialDivisionOn<DivisionPath::Sse2>(std::uint32_t)
{
    return false;
}
template <> bool PassesTrialDivisionOn<DivisionPath::Avx2>(std::uint32_t)
{
    return false;
}
template <> bool PassesTrialDivisionOn<DivisionPath::Avx512>(std::uint32_t)
{
    return false;
}
#endif
#if defined(__wasm_simd128__)
template <> bool PassesTrialDivisionOn<DivisionPath::Simd128>(std::uint32_t n)
{
    return PassesWith<Simd128Kernels>(n);
}
#else
template <> bool PassesTrialDivisionOn<DivisionPath::Simd128>(std::uint32_t)
{
    return false;
}
#endif

const std::array<DivisionPathEntry, 5>& DivisionPaths()
{
    using Division::Supports;
#if defined(__x86_64__)
    static const std::array<DivisionPathEntry, 5> paths = {
        {
            {DivisionPath::Sse2, "SSE2", Supports(DivisionPath::Sse2),
                PassesTrialDivisionOn<DivisionPath::Sse2>, Division::ExactSse2},
            {DivisionPath::Avx2, "AVX2+FMA", Supports(DivisionPath::Avx2),
                PassesTrialDivisionOn<DivisionPath::Avx2>, Division::ExactAvx2},
            {DivisionPath::Avx512, "AVX-512", Supports(DivisionPath::Avx512),
                PassesTrialDivisionOn<DivisionPath::Avx512>, Division::ExactAvx512},
#else
    static const std::array<DivisionPathEntry, 5> paths = {{
        {DivisionPath::Sse2, "SSE2", false, PassesTrialDivisionOn<DivisionPath::Sse2>, nullptr},
        {DivisionPath::Avx2, "AVX2+FMA", false, PassesTrialDivisionOn<DivisionPath::Avx2>, nullptr},
        {DivisionPath::Avx512, "AVX-512", false, PassesTrialDivisionOn<DivisionPath::Avx512>, nullptr},
#endif
            {DivisionPath::DoubleOnly, "double precision only", Supports(DivisionPath::DoubleOnly),
                PassesTrialDivisionOn<DivisionPath::DoubleOnly>, nullptr},
#if defined(__wasm_simd128__)
            {DivisionPath::Simd128, "SIMD128", Supports(DivisionPath::Simd128),
                PassesTrialDivisionOn<DivisionPath::Simd128>, Division::ExactSimd128},
#else
            {DivisionPath::Simd128, "SIMD128", false, PassesTrialDivisionOn<DivisionPath::Simd128>, nullptr},
#endif
        }
    };
    return paths;
}

const DivisionPathEntry& ChosenDivisionPath()
{
    static const DivisionPathEntry& chosen = []() -> const DivisionPathEntry& {
        const auto& paths = DivisionPaths();
        for (DivisionPath path :
            {DivisionPath::Avx512, DivisionPath::Avx2, DivisionPath::Sse2, DivisionPath::Simd128})
            if (paths[std::size_t(path)].available)
                return paths[std::size_t(path)];
        return paths[std::size_t(DivisionPath::DoubleOnly)];
    }();
    return chosen;
}

bool PassesTrialDivision(std::uint32_t n)
{
    const Verdict first = First(n);
    if (first != Undecided)
        return first == Prime;
    // The rest on the chosen path, looked up once: the same code as the
    // forced path's, so the two compare.
    static bool (*const rest)(std::uint32_t) = [] {
        switch (ChosenDivisionPath().path) {
#if defined(__x86_64__)
        case DivisionPath::Avx512:
            return RestWith<Avx512Kernels>;
        case DivisionPath::Avx2:
            return RestWith<Avx2Kernels>;
        case DivisionPath::Sse2:
            return RestWith<Sse2Kernels>;
#endif
#if defined(__wasm_simd128__)
        case DivisionPath::Simd128:
            return RestWith<Simd128Kernels>;
#endif
        default:
            return RestWith<DoubleOnlyKernels>;
        }
    }();
    return rest(n);
}
