// SPDX-License-Identifier: MIT
// The vector kernels of the trial division, one operations type a target;
// the kernel body itself is written once, in DivisionKernel.inc.
#include "primes/division/DivisionKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace Division {
namespace {

// ---- Double precision, for the small divisors ----
//
// Exact for any divisor: n < 2^32, so n and d are exact doubles; if d
// divides n the quotient is an exact integer, and if not, n / d lies at
// least 1/d from the nearest integer, while the rounding error is at most
// (n / d) * 2^-53 < 1/d. So the rounded quotient is an integer exactly when d
// divides n. The quotient is below 2^30, so the truncation through a 32-bit
// integer is exact too. Written in the compiler's generic vectors, which
// every processor has.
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

} // namespace

bool DivideDouble2(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    return DivideDouble<2>(n, from, last);
}

#if defined(__x86_64__)

[[gnu::target("avx2")]] bool DivideDouble4(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    return DivideDouble<4>(n, from, last);
}

// ---- Single precision: the operations of each target ----

// SSE2 (every x86-64): rcpps, and the residual's low 16 bits from integer
// products, since there is no FMA.
namespace sse2 {
struct Ops {
    static constexpr int Lanes = 4;
    using Floats = __m128;
    using Hits = __m128i;
    struct Dividend {
        __m128 f;
        __m128i i;
    };
    struct Divisors {
        __m128 f;
        __m128i i;
    };
    static Dividend Broadcast(std::uint32_t n) { return {_mm_set1_ps(float(n)), _mm_set1_epi32(int(n))}; }
    static Dividend Gather(const std::uint32_t* n)
    {
        const __m128i i = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n));
        const float f[4] = {float(n[0]), float(n[1]), float(n[2]), float(n[3])};
        return {_mm_loadu_ps(f), i};
    }
    static Divisors Load(const float* d)
    {
        const __m128 f = _mm_loadu_ps(d);
        return {f, _mm_cvtps_epi32(f)};
    }
    static Divisors Advance(Divisors d, float by)
    {
        return {_mm_add_ps(d.f, _mm_set1_ps(by)), _mm_add_epi32(d.i, _mm_set1_epi32(int(by)))};
    }
    static Floats Estimate(const Dividend& n, const Divisors& d)
    {
        const __m128 r0 = _mm_rcp_ps(d.f);
        const __m128 r = _mm_mul_ps(r0, _mm_sub_ps(_mm_set1_ps(2.0f), _mm_mul_ps(d.f, r0)));
        return _mm_mul_ps(n.f, r);
    }
    // Equal low 16-bit words: a lane's flag is its bytes 0 and 1.
    static Hits Divides(const Dividend& n, const Divisors& d, Floats estimate)
    {
        const __m128i q = _mm_cvtps_epi32(estimate);
        return _mm_cmpeq_epi16(_mm_mullo_epi16(q, d.i), n.i);
    }
    static Hits UpTo(Hits h, const Divisors& d, float last)
    {
        return _mm_and_si128(h, _mm_castps_si128(_mm_cmple_ps(d.f, _mm_set1_ps(last))));
    }
    static Hits None() { return _mm_setzero_si128(); }
    static Hits Or(Hits a, Hits b) { return _mm_or_si128(a, b); }
    // Lanes whose low words are equal have the bytes 0, 1, 4, 5, ... set.
    static constexpr int LowWords = 0x3333;
    static bool Any(Hits h) { return (_mm_movemask_epi8(h) & LowWords) != 0; }
    static bool All(Hits h) { return (_mm_movemask_epi8(h) & LowWords) == LowWords; }
    static void Store(float* out, Floats f) { _mm_storeu_ps(out, f); }
};
#include "primes/division/DivisionKernel.inc"
} // namespace sse2

bool DivideSse2(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    return sse2::Divide<sse2::Ops>(n, from, last);
}
bool ExactSse2(const std::uint32_t* q, const std::uint32_t* d, int count, float* error)
{
    return sse2::Exact<sse2::Ops>(q, d, count, error);
}

// What the FMA targets share: n as fl(n) and the negated rest, so that the
// residual fl(n) - q d, rounded once, is compared with it.
inline void SplitLanes(const std::uint32_t* n, int lanes, float* high, float* negativeLow)
{
    for (int k = 0; k < lanes; ++k) {
        high[k] = float(n[k]);
        negativeLow[k] = float(std::int64_t(high[k]) - std::int64_t(n[k]));
    }
}

#pragma GCC push_options
#pragma GCC target("avx2,fma")
// AVX2 with FMA: rcpps on eight lanes, flags as lanes of all ones.
namespace avx2 {
struct Lanes8 {
    static constexpr int Lanes = 8;
    using Floats = __m256;
    using Hits = __m256;
    static Floats Set(float x) { return _mm256_set1_ps(x); }
    static Floats Load(const float* x) { return _mm256_loadu_ps(x); }
    static void Store(float* out, Floats x) { _mm256_storeu_ps(out, x); }
    static Floats Add(Floats a, Floats b) { return _mm256_add_ps(a, b); }
    static Floats Mul(Floats a, Floats b) { return _mm256_mul_ps(a, b); }
    static Floats Reciprocal(Floats d) { return _mm256_rcp_ps(d); }
    static Floats MulAdd(Floats a, Floats b, Floats c) { return _mm256_fmadd_ps(a, b, c); }
    static Floats NegMulAdd(Floats a, Floats b, Floats c) { return _mm256_fnmadd_ps(a, b, c); }
    static Floats Round(Floats x)
    {
        return _mm256_round_ps(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }
    static Hits Equal(Floats a, Floats b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
    static Hits AtMost(Floats a, Floats b) { return _mm256_cmp_ps(a, b, _CMP_LE_OQ); }
    static Hits None() { return _mm256_setzero_ps(); }
    static Hits And(Hits a, Hits b) { return _mm256_and_ps(a, b); }
    static Hits Or(Hits a, Hits b) { return _mm256_or_ps(a, b); }
    static int Mask(Hits h) { return _mm256_movemask_ps(h); }
};
#include "primes/division/FmaOps.inc"
using Ops = FmaOps<Lanes8>;
#include "primes/division/DivisionKernel.inc"
} // namespace avx2
#pragma GCC pop_options

[[gnu::target("avx2,fma")]] bool DivideAvx2(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    return avx2::Divide<avx2::Ops>(n, from, last);
}
[[gnu::target("avx2,fma")]] bool ExactAvx2(
    const std::uint32_t* q, const std::uint32_t* d, int count, float* error)
{
    return avx2::Exact<avx2::Ops>(q, d, count, error);
}

#pragma GCC push_options
#pragma GCC target("avx512f")
// AVX-512: vrcp14ps on sixteen lanes, flags in a mask register. The
// zero-masked forms: the plain ones leave GCC 12 warning of an undefined
// source.
namespace avx512 {
struct Lanes16 {
    static constexpr int Lanes = 16;
    using Floats = __m512;
    using Hits = __mmask16;
    static Floats Set(float x) { return _mm512_set1_ps(x); }
    static Floats Load(const float* x) { return _mm512_loadu_ps(x); }
    static void Store(float* out, Floats x) { _mm512_storeu_ps(out, x); }
    static Floats Add(Floats a, Floats b) { return _mm512_add_ps(a, b); }
    static Floats Mul(Floats a, Floats b) { return _mm512_mul_ps(a, b); }
    static Floats Reciprocal(Floats d) { return _mm512_maskz_rcp14_ps(0xffff, d); }
    static Floats MulAdd(Floats a, Floats b, Floats c) { return _mm512_fmadd_ps(a, b, c); }
    static Floats NegMulAdd(Floats a, Floats b, Floats c) { return _mm512_fnmadd_ps(a, b, c); }
    static Floats Round(Floats x)
    {
        return _mm512_maskz_roundscale_ps(0xffff, x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }
    static Hits Equal(Floats a, Floats b) { return _mm512_cmp_ps_mask(a, b, _CMP_EQ_OQ); }
    static Hits AtMost(Floats a, Floats b) { return _mm512_cmp_ps_mask(a, b, _CMP_LE_OQ); }
    static Hits None() { return 0; }
    static Hits And(Hits a, Hits b) { return a & b; }
    static Hits Or(Hits a, Hits b) { return a | b; }
    static int Mask(Hits h) { return h; }
};
#include "primes/division/FmaOps.inc"
using Ops = FmaOps<Lanes16>;
#include "primes/division/DivisionKernel.inc"
} // namespace avx512
#pragma GCC pop_options

[[gnu::target("avx512f")]] bool DivideAvx512(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    return avx512::Divide<avx512::Ops>(n, from, last);
}
[[gnu::target("avx512f")]] bool ExactAvx512(
    const std::uint32_t* q, const std::uint32_t* d, int count, float* error)
{
    return avx512::Exact<avx512::Ops>(q, d, count, error);
}

#endif

#if defined(__wasm_simd128__)

// ---- WebAssembly's SIMD128 ----

// Double precision on two lanes, exact as the generic vectors above, the
// quotient asked whether it is whole by f64x2.trunc: the generic vectors'
// conversion through 32-bit integers is done a lane at a time here.
bool DivideDoubleSimd128(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    constexpr int Vectors = 4;
    v128_t d[Vectors];
    for (int v = 0; v < Vectors; ++v)
        d[v] = wasm_f64x2_make(double(from) + Offsets[2 * v], double(from) + Offsets[2 * v + 1]);
    const v128_t x = wasm_f64x2_splat(n), lastD = wasm_f64x2_splat(last), step = wasm_f64x2_splat(BlockSpan);
    for (std::uint32_t first = from; first <= last; first += BlockSpan) {
        v128_t divides = wasm_i64x2_splat(0);
        for (int v = 0; v < Vectors; ++v) {
            const v128_t q = wasm_f64x2_div(x, d[v]);
            divides = wasm_v128_or(
                divides, wasm_v128_and(wasm_f64x2_eq(q, wasm_f64x2_trunc(q)), wasm_f64x2_le(d[v], lastD)));
            d[v] = wasm_f64x2_add(d[v], step);
        }
        if (wasm_v128_any_true(divides))
            return true;
    }
    return false;
}

// Single precision on four lanes. SIMD128 has no reciprocal estimate, but a
// division rounded correctly (WebAssembly asks IEEE 754's rounding of every
// engine) and a 32-bit multiply, so the argument is shorter than
// DivisionKernel.inc's.
// For a divisor d <= 65537 and the candidate n, with quotient n / d below
// 2^20:
//   q~ = fl(fl(n) / d): n rounded to single precision, then the quotient,
//        each within 2^-24 relative, so q~ lies within
//        (2^-23 + 2^-48) (n / d) < 0.126 of n / d.
// Rounding q~ to the nearest integer q therefore gives n / d whenever d
// divides n. Whenever d does not, n - q d is a nonzero integer, and
// |q - n / d| < 0.626 bounds it below 0.626 d < 2^16 in size: the product
// q d, wrapped to 32 bits, equals n exactly when d divides n. The rounding
// to an integer is an addition: q~ + 2^23 lies in [2^23, 2^24), where
// single precision holds every integer and nothing between, so its sum is
// rounded to 2^23 + q, whose bits less those of 2^23 are q (at most 2^20).
// Round-to-nearest and no fast-math, as for the other targets.
namespace simd128 {
struct Ops {
    static constexpr int Lanes = 4;
    using Floats = v128_t;
    using Hits = v128_t;
    struct Dividend {
        v128_t f;
        v128_t i;
    };
    struct Divisors {
        v128_t f;
        v128_t i;
    };
    static constexpr float Shift = 0x1p23f;
    static constexpr std::int32_t ShiftBits = 0x4b000000;
    static Dividend Broadcast(std::uint32_t n)
    {
        return {wasm_f32x4_splat(float(n)), wasm_i32x4_splat(std::int32_t(n))};
    }
    static Dividend Gather(const std::uint32_t* n)
    {
        return {wasm_f32x4_make(float(n[0]), float(n[1]), float(n[2]), float(n[3])), wasm_v128_load(n)};
    }
    static Divisors Load(const float* d)
    {
        const v128_t f = wasm_v128_load(d);
        return {f, wasm_i32x4_trunc_sat_f32x4(f)};
    }
    static Divisors Advance(const Divisors& d, float by)
    {
        return {wasm_f32x4_add(d.f, wasm_f32x4_splat(by)),
            wasm_i32x4_add(d.i, wasm_i32x4_splat(std::int32_t(by)))};
    }
    static Floats Estimate(const Dividend& n, const Divisors& d) { return wasm_f32x4_div(n.f, d.f); }
    static Hits Divides(const Dividend& n, const Divisors& d, Floats estimate)
    {
        const v128_t q =
            wasm_i32x4_sub(wasm_f32x4_add(estimate, wasm_f32x4_splat(Shift)), wasm_i32x4_splat(ShiftBits));
        return wasm_i32x4_eq(wasm_i32x4_mul(q, d.i), n.i);
    }
    static Hits UpTo(Hits h, const Divisors& d, float last)
    {
        return wasm_v128_and(h, wasm_f32x4_le(d.f, wasm_f32x4_splat(last)));
    }
    static Hits None() { return wasm_i32x4_splat(0); }
    static Hits Or(Hits a, Hits b) { return wasm_v128_or(a, b); }
    static bool Any(Hits h) { return wasm_v128_any_true(h); }
    static bool All(Hits h) { return wasm_i32x4_all_true(h); }
    static void Store(float* out, Floats f) { wasm_v128_store(out, f); }
};
#include "primes/division/DivisionKernel.inc"
} // namespace simd128

bool DivideSimd128(std::uint32_t n, std::uint32_t from, std::uint32_t last)
{
    return simd128::Divide<simd128::Ops>(n, from, last);
}
bool ExactSimd128(const std::uint32_t* q, const std::uint32_t* d, int count, float* error)
{
    return simd128::Exact<simd128::Ops>(q, d, count, error);
}

#endif

bool Supports(DivisionPath path)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    switch (path) {
    case DivisionPath::Sse2:
    case DivisionPath::DoubleOnly:
        return true;
    case DivisionPath::Avx2:
        return avx2;
    case DivisionPath::Avx512:
        return avx2 && __builtin_cpu_supports("avx512f");
    case DivisionPath::Simd128:
        return false;
    }
    return false;
#elif defined(__wasm_simd128__)
    // An engine without SIMD128 refuses the whole module: where this runs,
    // it has it.
    return path == DivisionPath::DoubleOnly || path == DivisionPath::Simd128;
#else
    return path == DivisionPath::DoubleOnly;
#endif
}

} // namespace Division
