// SPDX-License-Identifier: MIT
#include "TrialDivision.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The first eight divisors, 5 to 25, one at a time as the walk reads: most
// candidates have a small factor, and a division by a constant is a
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

Verdict FirstRound(std::uint32_t n)
{
    Verdict v = Undecided;
    (void)((v = Try<5>(n)) != Undecided || (v = Try<7>(n)) != Undecided || (v = Try<11>(n)) != Undecided ||
        (v = Try<13>(n)) != Undecided || (v = Try<17>(n)) != Undecided || (v = Try<19>(n)) != Undecided ||
        (v = Try<23>(n)) != Undecided || (v = Try<25>(n)) != Undecided);
    return v;
}

// The divisors come in blocks of eight, one block to 24: from a block's
// start b (5, 29, 53, ...) they are b + these offsets.
constexpr int BlockSpan = 24;
constexpr int Offsets[16] = {0, 2, 6, 8, 12, 14, 18, 20, 24, 26, 30, 32, 36, 38, 42, 44};

// Whether some divisor from the block starting at `from` up to `last`
// divides n. Every path below answers this; for the walk it is the whole
// question, since the walk ends at `last` and stops early only at a divisor.

// ---- Double precision, for the small divisors ----
//
// This is exact for any divisor: n < 2^32, so n and d are exact doubles; if
// d divides n the quotient is an exact integer, and if not, n / d lies at
// least 1/d from the nearest integer, while the rounding error is at most
// (n / d) * 2^-53 < 1/d. So the rounded quotient is an integer exactly when d
// divides n. The quotient is below 2^30, so the truncation through a 32-bit
// integer is exact too.
template <int Width> struct DoubleLanes {
    typedef double Doubles __attribute__((vector_size(8 * Width)));
    typedef std::int32_t Ints __attribute__((vector_size(4 * Width)));
    typedef std::int64_t Mask __attribute__((vector_size(8 * Width)));
};

template <int Width>
[[gnu::always_inline]] inline bool DivideDouble(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    using Doubles = typename DoubleLanes<Width>::Doubles;
    using Ints = typename DoubleLanes<Width>::Ints;
    using Mask = typename DoubleLanes<Width>::Mask;
    constexpr int Vectors = 8 / Width;
    Doubles d[Vectors];
    for (int v = 0; v < Vectors; ++v)
        for (int i = 0; i < Width; ++i)
            d[v][i] = double(from) + Offsets[v * Width + i];
    const double x = n;
    const double lastD = last;
    for (std::uint32_t first = from; first <= last; first += BlockSpan) {
        Mask divides = {};
        for (int v = 0; v < Vectors; ++v) {
            const Doubles q = x / d[v];
            const Doubles whole = __builtin_convertvector(__builtin_convertvector(q, Ints), Doubles);
            divides |= (q == whole) & (d[v] <= lastD);
            d[v] += BlockSpan;
        }
        std::int64_t any = 0;
        for (int i = 0; i < Width; ++i)
            any |= divides[i];
        if (any)
            return true;
    }
    return false;
}

bool DivideDoubleTwoLanes(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    return DivideDouble<2>(n, from, last);
}

// ---- Single precision without the divider, for divisors whose quotient
// n / d lies below 2^20 ----
//
// For a divisor d (exact in single precision, d <= 65537) and the
// candidate n:
//   r0 = the processor's reciprocal estimate of d, with relative error
//        |e0| <= 1.5 * 2^-12 (rcpps, as Intel and AMD document it; vrcp14ps
//        documents 2^-14);
//   r  = r0 + r0 (1 - d r0), one Newton step: exactly (1 - e0^2) / d before
//        rounding. With FMA, 1 - d r0 is rounded once while tiny and the sum
//        once more: relative error at most 2.25 * 2^-24 + 2^-24 + 2^-36.
//        Without FMA, as r0 (2 - d r0): d r0 (close to 1) rounded, 2 minus
//        it rounded, the product rounded, each within 2^-24 relative:
//        at most 5.26 * 2^-24;
//   q~ = fl(fl(n) r): n rounded to single precision (2^-24) and the product
//        rounded (2^-24) add 2 * 2^-24.
// So q~ lies within 7.27 * 2^-24 * (n / d) of n / d, which for a quotient
// below 2^20 is less than 0.455. Rounding q~ to the nearest integer q
// therefore gives n / d itself whenever d divides n. Whenever d does not
// divide n, no integer q makes n - q d zero, and |q - n / d| < 0.955 bounds
// |n - q d| below 0.955 d < 2^16: the residual is computed without error
// (below), so it is never zero. Nothing here depends on the estimate's table
// beyond its documented bound, and the build uses round-to-nearest and no
// fast-math, so each rounding is the one counted. The only other step that
// rounds, n to fl(n), is undone exactly: n = fl(n) + lo with |lo| <= 128.
//
// The residual:
// - with FMA, fl(n) - q d in one rounding: its true value, (n - q d) - lo,
//   is an integer below 2^17 + 128 in size, so exact; n - q d is zero
//   exactly when it equals -lo;
// - on plain SSE2, the low 16 bits of the integer product q d against those
//   of n: they agree exactly when n - q d, smaller than 2^16 in size, is 0.
// Divisors whose quotient reaches 2^20 (those up to n >> 20, at most 4095)
// take the double-precision path instead.

#if defined(__x86_64__)

// The divisors of one vector: 4, 8 or 16 lanes from a block start.
template <int Lanes> struct Start {
    float d[Lanes];
    explicit Start(std::uint32_t from, int vector)
    {
        for (int i = 0; i < Lanes; ++i) {
            const int k = vector * Lanes + i;
            d[i] = float(from + std::uint32_t(BlockSpan * (k / 8) + Offsets[k % 8]));
        }
    }
};

// n split into fl(n) and the integer rest.
struct Split {
    float high;
    float negativeLow;
    explicit Split(std::uint32_t n)
        : high(float(n))
        , negativeLow(float(std::int64_t(high) - std::int64_t(n)))
    {
    }
};

// Lanes of 32 bits whose low 16-bit words are equal have the words at even
// positions equal: the bytes 0, 1, 4, 5, ... of a byte mask.
constexpr int LowWords = 0x3333;

[[gnu::always_inline]] inline __m128i HitsSse2(__m128 n, __m128i n32, __m128 d, __m128i d32)
{
    const __m128 r0 = _mm_rcp_ps(d);
    const __m128 r = _mm_mul_ps(r0, _mm_sub_ps(_mm_set1_ps(2.0f), _mm_mul_ps(d, r0)));
    const __m128i q = _mm_cvtps_epi32(_mm_mul_ps(n, r));
    return _mm_cmpeq_epi16(_mm_mullo_epi16(q, d32), n32);
}

// Four vectors of four lanes a round: two blocks.
bool DivideSse2(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    constexpr int Vectors = 4, Lanes = 4, RoundSpan = BlockSpan * Vectors * Lanes / 8;
    const __m128 x = _mm_set1_ps(float(n));
    const __m128i x32 = _mm_set1_epi32(int(n));
    __m128 d[Vectors];
    __m128i d32[Vectors];
    for (int v = 0; v < Vectors; ++v) {
        d[v] = _mm_loadu_ps(Start<Lanes>(from, v).d);
        d32[v] = _mm_cvtps_epi32(d[v]);
    }
    const __m128 step = _mm_set1_ps(float(RoundSpan));
    const __m128i step32 = _mm_set1_epi32(RoundSpan);
    std::uint32_t base = from;
    for (; base + RoundSpan <= last + 1; base += RoundSpan) {
        __m128i hits = _mm_setzero_si128();
        for (int v = 0; v < Vectors; ++v) {
            hits = _mm_or_si128(hits, HitsSse2(x, x32, d[v], d32[v]));
            d[v] = _mm_add_ps(d[v], step);
            d32[v] = _mm_add_epi32(d32[v], step32);
        }
        if (_mm_movemask_epi8(hits) & LowWords)
            return true;
    }
    if (base > last)
        return false;
    __m128i hits = _mm_setzero_si128();
    const __m128 lastD = _mm_set1_ps(float(last));
    for (int v = 0; v < Vectors; ++v)
        hits = _mm_or_si128(
            hits, _mm_and_si128(HitsSse2(x, x32, d[v], d32[v]), _mm_castps_si128(_mm_cmple_ps(d[v], lastD))));
    return (_mm_movemask_epi8(hits) & LowWords) != 0;
}

[[gnu::target("avx2,fma")]] [[gnu::always_inline]] inline __m256 HitsAvx2(
    __m256 high, __m256 negativeLow, __m256 d)
{
    const __m256 r0 = _mm256_rcp_ps(d);
    const __m256 e = _mm256_fnmadd_ps(d, r0, _mm256_set1_ps(1.0f));
    const __m256 r = _mm256_fmadd_ps(r0, e, r0);
    const __m256 q = _mm256_round_ps(_mm256_mul_ps(high, r), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    return _mm256_cmp_ps(_mm256_fnmadd_ps(q, d, high), negativeLow, _CMP_EQ_OQ);
}

// Four vectors of eight lanes a round: four blocks.
[[gnu::target("avx2,fma")]] bool DivideAvx2(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    constexpr int Vectors = 4, Lanes = 8, RoundSpan = BlockSpan * Vectors * Lanes / 8;
    const Split split(n);
    const __m256 high = _mm256_set1_ps(split.high);
    const __m256 low = _mm256_set1_ps(split.negativeLow);
    __m256 d[Vectors];
    for (int v = 0; v < Vectors; ++v)
        d[v] = _mm256_loadu_ps(Start<Lanes>(from, v).d);
    const __m256 step = _mm256_set1_ps(float(RoundSpan));
    std::uint32_t base = from;
    for (; base + RoundSpan <= last + 1; base += RoundSpan) {
        __m256 hits = _mm256_setzero_ps();
        for (int v = 0; v < Vectors; ++v) {
            hits = _mm256_or_ps(hits, HitsAvx2(high, low, d[v]));
            d[v] = _mm256_add_ps(d[v], step);
        }
        if (_mm256_movemask_ps(hits))
            return true;
    }
    if (base > last)
        return false;
    __m256 hits = _mm256_setzero_ps();
    const __m256 lastD = _mm256_set1_ps(float(last));
    for (int v = 0; v < Vectors; ++v)
        hits = _mm256_or_ps(
            hits, _mm256_and_ps(HitsAvx2(high, low, d[v]), _mm256_cmp_ps(d[v], lastD, _CMP_LE_OQ)));
    return _mm256_movemask_ps(hits) != 0;
}

[[gnu::target("avx2")]] bool DivideDoubleFourLanes(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    return DivideDouble<4>(n, from, last);
}

[[gnu::target("avx512f")]] [[gnu::always_inline]] inline __mmask16 HitsAvx512(
    __m512 high, __m512 negativeLow, __m512 d)
{
    // The zero-masked forms: the plain ones leave GCC 12 warning of an
    // undefined source.
    const __m512 r0 = _mm512_maskz_rcp14_ps(0xffff, d);
    const __m512 e = _mm512_fnmadd_ps(d, r0, _mm512_set1_ps(1.0f));
    const __m512 r = _mm512_fmadd_ps(r0, e, r0);
    const __m512 q = _mm512_maskz_roundscale_ps(
        0xffff, _mm512_mul_ps(high, r), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    return _mm512_cmp_ps_mask(_mm512_fnmadd_ps(q, d, high), negativeLow, _CMP_EQ_OQ);
}

// Four vectors of sixteen lanes a round: eight blocks.
[[gnu::target("avx512f")]] bool DivideAvx512(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    constexpr int Vectors = 4, Lanes = 16, RoundSpan = BlockSpan * Vectors * Lanes / 8;
    const Split split(n);
    const __m512 high = _mm512_set1_ps(split.high);
    const __m512 low = _mm512_set1_ps(split.negativeLow);
    __m512 d[Vectors];
    for (int v = 0; v < Vectors; ++v)
        d[v] = _mm512_loadu_ps(Start<Lanes>(from, v).d);
    const __m512 step = _mm512_set1_ps(float(RoundSpan));
    std::uint32_t base = from;
    for (; base + RoundSpan <= last + 1; base += RoundSpan) {
        __mmask16 hits = 0;
        for (int v = 0; v < Vectors; ++v) {
            hits |= HitsAvx512(high, low, d[v]);
            d[v] = _mm512_add_ps(d[v], step);
        }
        if (hits)
            return true;
    }
    if (base > last)
        return false;
    __mmask16 hits = 0;
    const __m512 lastD = _mm512_set1_ps(float(last));
    for (int v = 0; v < Vectors; ++v)
        hits |= HitsAvx512(high, low, d[v]) & _mm512_cmp_ps_mask(d[v], lastD, _CMP_LE_OQ);
    return hits != 0;
}

// The rounding step of each path on given pairs: d[i] must divide q[i] d[i].
bool ExactSse2(const std::uint32_t* q, const std::uint32_t* d, int count)
{
    for (int i = 0; i < count; i += 4) {
        alignas(16) float nf[4], df[4];
        alignas(16) std::uint32_t n32[4];
        for (int k = 0; k < 4; ++k) {
            const int j = std::min(i + k, count - 1);
            n32[k] = q[j] * d[j];
            nf[k] = float(n32[k]);
            df[k] = float(d[j]);
        }
        const __m128 dv = _mm_load_ps(df);
        const __m128i hits = HitsSse2(
            _mm_load_ps(nf), _mm_load_si128(reinterpret_cast<const __m128i*>(n32)), dv, _mm_cvtps_epi32(dv));
        if ((_mm_movemask_epi8(hits) & LowWords) != LowWords)
            return false;
    }
    return true;
}

[[gnu::target("avx2,fma")]] bool ExactAvx2(const std::uint32_t* q, const std::uint32_t* d, int count)
{
    for (int i = 0; i < count; i += 8) {
        float high[8], low[8], df[8];
        for (int k = 0; k < 8; ++k) {
            const int j = std::min(i + k, count - 1);
            const Split split(q[j] * d[j]);
            high[k] = split.high;
            low[k] = split.negativeLow;
            df[k] = float(d[j]);
        }
        if (_mm256_movemask_ps(HitsAvx2(_mm256_loadu_ps(high), _mm256_loadu_ps(low), _mm256_loadu_ps(df))) !=
            0xff)
            return false;
    }
    return true;
}

[[gnu::target("avx512f")]] bool ExactAvx512(const std::uint32_t* q, const std::uint32_t* d, int count)
{
    for (int i = 0; i < count; i += 16) {
        float high[16], low[16], df[16];
        for (int k = 0; k < 16; ++k) {
            const int j = std::min(i + k, count - 1);
            const Split split(q[j] * d[j]);
            high[k] = split.high;
            low[k] = split.negativeLow;
            df[k] = float(d[j]);
        }
        if (HitsAvx512(_mm512_loadu_ps(high), _mm512_loadu_ps(low), _mm512_loadu_ps(df)) != 0xffff)
            return false;
    }
    return true;
}

#endif

using Divider = bool (*)(std::uint32_t n, std::uint32_t from, std::uint32_t last);

struct Paths {
    Divider small; // double precision
    Divider large; // single precision, quotients below 2^20
    // For short walks, where the widest vectors would mostly test divisors
    // past a small factor; null for the same as `large`.
    Divider shorter = nullptr;
};

// Walks of fewer divisors than this take the shorter path (a few rounds of
// the widest vectors).
constexpr std::uint32_t ShortVectorWalk = 1536;

bool Supports(DivisionPath path)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    switch (path) {
    case DivisionPath::Sse2:
        return true;
    case DivisionPath::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case DivisionPath::Avx512:
        return __builtin_cpu_supports("avx512f");
    }
#endif
    (void)path;
    return false;
}

Divider SmallDivider()
{
#if defined(__x86_64__)
    if (Supports(DivisionPath::Avx2))
        return DivideDoubleFourLanes;
#endif
    return DivideDoubleTwoLanes;
}

Divider LargeDivider(DivisionPath path)
{
#if defined(__x86_64__)
    switch (path) {
    case DivisionPath::Avx512:
        return DivideAvx512;
    case DivisionPath::Avx2:
        return DivideAvx2;
    case DivisionPath::Sse2:
        return DivideSse2;
    }
#endif
    (void)path;
    return nullptr;
}

DivisionPath BestPath()
{
    for (DivisionPath path : {DivisionPath::Avx512, DivisionPath::Avx2})
        if (Supports(path))
            return path;
    return DivisionPath::Sse2;
}

constexpr std::uint32_t ShortWalk = 100;

bool Passes(const Paths& paths, std::uint32_t n)
{
    const Verdict first = FirstRound(n);
    if (first != Undecided)
        return first == Prime;
    const std::uint32_t last = LastDivisor(n);
    // A short walk is done sooner by the divider than set up on vectors.
    if (last < ShortWalk) {
        std::uint32_t divisor = 29;
        for (std::uint8_t step = 2; divisor <= last; divisor += step, step = 6 - step)
            if (n % divisor == 0)
                return false;
        return true;
    }
    // From 29 on: the blocks whose divisors may have a quotient of 2^20 or
    // more in double precision, the rest in single.
    const std::uint32_t small = n >> 20;
    const std::uint32_t split = small < 29 ? 29 : 29 + BlockSpan * ((small - 29) / BlockSpan + 1);
    if (split > 29 && paths.small(n, 29, std::min(last, split - 1)))
        return false;
    if (split <= last && paths.large) {
        const bool shortWalk = paths.shorter && last - split < ShortVectorWalk;
        return !(shortWalk ? paths.shorter : paths.large)(n, split, last);
    }
    if (split <= last)
        return !paths.small(n, split, last);
    return true;
}

} // namespace

bool PathAvailable(DivisionPath path)
{
    return Supports(path);
}

bool PathFindsExactQuotients(DivisionPath path, const std::uint32_t* q, const std::uint32_t* d, int count)
{
#if defined(__x86_64__)
    switch (path) {
    case DivisionPath::Sse2:
        return ExactSse2(q, d, count);
    case DivisionPath::Avx2:
        return ExactAvx2(q, d, count);
    case DivisionPath::Avx512:
        return ExactAvx512(q, d, count);
    }
#endif
    (void)path, (void)q, (void)d, (void)count;
    return false;
}

bool PassesTrialDivisionOn(DivisionPath path, std::uint32_t n)
{
    return Passes(Paths {SmallDivider(), LargeDivider(path)}, n);
}

bool PassesTrialDivisionDoubleOnly(std::uint32_t n)
{
    return Passes(Paths {SmallDivider(), nullptr}, n);
}

bool PassesTrialDivision(std::uint32_t n)
{
    static const Paths paths {SmallDivider(), LargeDivider(BestPath()),
        BestPath() == DivisionPath::Avx512 ? LargeDivider(DivisionPath::Avx2) : nullptr};
    return Passes(paths, n);
}
