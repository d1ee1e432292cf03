// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

// Trial division of a candidate n >= 7 that is not a multiple of 2 or 3, by
// the divisors 5, 7, 11, 13, 17, 19, 23, 25, ... (the numbers 6k-1 and 6k+1).
// For each divisor d in turn: if d divides n, n is composite; else if
// d >= n / d (integer quotient), n is prime; else on to the next divisor.
// Returns true for prime. Takes the path chosen for this processor.
bool PassesTrialDivision(std::uint32_t n);

// The same walk with one integer division per divisor, as plainly as it
// reads above: the reference that the fast one is checked and timed against.
bool PassesTrialDivisionPlain(std::uint32_t n);

// The ways the vector unit can test divisors. Each tests the divisors whose
// quotient n / d reaches 2^20 in double precision, and the rest in single
// precision (on x86 without the divider), on as many lanes as its
// instruction set has; DoubleOnly tests them all in double precision on two
// lanes, and is the path of processors without one of the others.
enum class DivisionPath {
    Sse2, // 4 lanes of single precision, 2 of double (plain x86-64)
    Avx2, // 8 lanes with FMA, 4 of double
    Avx512, // 16 lanes with the finer estimate, 4 of double; short walks on Avx2
    DoubleOnly, // 2 lanes of double precision
    Simd128, // WebAssembly: 4 lanes of single precision, divided, 2 of double
};

// Whether the path finds that each d[i] divides q[i] * d[i], for i below
// `count`, with each d at most 65537, each q below 2^20 and their product
// below 2^32: the rounding step that the single-precision part rests on.
// `error`, where given, receives for each pair how far the quotient before
// rounding lies from q[i].
using ExactnessCheck = bool (*)(const std::uint32_t* q, const std::uint32_t* d, int count, float* error);

struct DivisionPathEntry {
    DivisionPath path;
    const char* name;
    // Whether this processor has it; the functions below must not run where
    // it does not.
    bool available;
    // The whole walk on this path, each of its parts forced.
    bool (*passes)(std::uint32_t n);
    // Null where the path has no single-precision part.
    ExactnessCheck exact;
};

// Every path, in the order of DivisionPath, filled once.
const std::array<DivisionPathEntry, 5>& DivisionPaths();
// The path PassesTrialDivision takes.
const DivisionPathEntry& ChosenDivisionPath();

// The walk on one path, for callers that want it without a call through the
// table (the benchmark, on equal terms with PassesTrialDivision).
template <DivisionPath Path> bool PassesTrialDivisionOn(std::uint32_t n);
