// SPDX-License-Identifier: MIT
// The fast trial division against the plain one and against a sieve, over
// every kind of candidate that can occur: each number 6k+1 or 6k+5 from 7;
// each path the processor has, forced. On Windows this runs the vector
// paths as the cross compiler built them, so a misaligned spill would fault
// here.
#include "primes/division/TrialDivision.h"

#include "tests/Oracle.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Way {
    const char* name;
    bool (*passes)(std::uint32_t);
};

// Failures name the row.
// Every way of dividing that this processor has, each forced whole; says
// once which run and which are left out.
const std::vector<Way>& Ways()
{
    static const std::vector<Way> ways = [] {
        std::vector<Way> found = {{"chosen", PassesTrialDivision}, {"plain", PassesTrialDivisionPlain}};
        std::string ran = std::string("chosen (") + ChosenDivisionPath().name + "), plain", left;
        for (const DivisionPathEntry& path : DivisionPaths()) {
            if (path.available) {
                found.push_back({path.name, path.passes});
                ran += std::string(", ") + path.name;
            } else {
                left += std::string(left.empty() ? "" : ", ") + path.name;
            }
        }
        std::printf("division paths tested: %s\n", ran.c_str());
        if (!left.empty())
            std::printf("not on this processor, not tested: %s\n", left.c_str());
        return found;
    }();
    return ways;
}

// Success unless every way finds n prime exactly when `prime` says so.
testing::AssertionResult EveryWayAgrees(std::uint32_t n, bool prime)
{
    for (const Way& way : Ways())
        if (way.passes(n) != prime)
            return testing::AssertionFailure()
                << n << ": expected " << prime << ", " << way.name << " says " << !prime;
    return testing::AssertionSuccess();
}

struct Range {
    const char* name;
    std::uint64_t from, to;
};

// Failures name the row.
void PrintTo(const Range& row, std::ostream* out)
{
    *out << row.name;
}

const Range Ranges[] = {
    {"FirstTwoMillion", 7, 2000000},
    {"Around1e8", 99950000, 100050000},
    {"BelowTheLimit", 999800000, 999900000},
    {"BatchesAtTheLimit", 999900000, 999910000},
    {"Around2pow31", 2147400000, 2147500000},
    {"TopOf32Bits", 4294900000, 4294967296},
};

class AgreesWithSieve : public testing::TestWithParam<Range> { };

TEST_P(AgreesWithSieve, OnEveryCandidate)
{
    const Range& range = GetParam();
    auto primes = Oracle::PrimesBetween(range.from, range.to);
    primes.push_back(0xffffffffu); // a sentinel past the range
    std::size_t next = 0;
    for (std::uint64_t n = range.from; n < range.to; ++n) {
        if (n % 2 == 0 || n % 3 == 0 || n < 7)
            continue;
        while (primes[next] < n)
            ++next;
        ASSERT_TRUE(EveryWayAgrees(std::uint32_t(n), primes[next] == n));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, AgreesWithSieve, testing::ValuesIn(Ranges),
    [](const testing::TestParamInfo<Range>& row) { return std::string(row.param.name); });

// Where the walk stops matters most: squares and near-squares of primes,
// whose only divisor is the last one tried.
TEST(TrialDivision, SquaresAndNearSquares)
{
    const auto primes = Oracle::PrimesBetween(5, 65536);
    for (std::size_t i = 0; i < primes.size(); ++i) {
        const std::uint64_t p = primes[i];
        const std::uint64_t q = i + 1 < primes.size() ? primes[i + 1] : p;
        for (std::uint64_t n : {p * p, p * q, p * p + 2, p * p - 2, p * (p + 1) - 1, p * (p + 1) + 1}) {
            if (n >= (1ull << 32) || n < 7 || n % 2 == 0 || n % 3 == 0)
                continue;
            ASSERT_TRUE(EveryWayAgrees(std::uint32_t(n), Oracle::IsPrime(n)));
        }
    }
}

// The rounding step of each single-precision path on the pairs where it
// comes closest to failing (the largest error the exhaustive check,
// priemgetallen-division --check-rounding, met on each path) and on the
// edges of what it is given: each must be found exact, with its quotient
// before rounding less than 0.5 away.
struct Pair {
    const char* name;
    std::uint32_t divisor, quotient;
};

void PrintTo(const Pair& row, std::ostream* out)
{
    *out << row.name;
}

const Pair HardPairs[] = {
    {"LargestErrorOnSse2", 2057, 1044010},
    {"LargestErrorOnAvx2FmaAndSimd128", 17, 986897},
    {"LargestErrorOnAvx512", 7, 699051},
    {"FirstDivisorLastQuotient", 5, 1048575},
    {"LastQuotientBelow2pow32", 4093, 1048575},
    {"LargestDivisor", 65537, 65535},
    {"LargestPrimeDivisor", 65521, 65551},
    {"Quotient1", 65537, 1},
};

class RoundingStep : public testing::TestWithParam<Pair> { };

TEST_P(RoundingStep, IsExactOnHardPair)
{
    int checked = 0;
    for (const DivisionPathEntry& path : DivisionPaths()) {
        if (!path.exact || !path.available)
            continue;
        const std::uint32_t q = GetParam().quotient, d = GetParam().divisor;
        float error = 1;
        EXPECT_TRUE(path.exact(&q, &d, 1, &error)) << path.name;
        EXPECT_LT(error, 0.5f) << path.name;
        ++checked;
    }
    if (!checked)
        GTEST_SKIP() << "no single-precision path on this processor";
}

INSTANTIATE_TEST_SUITE_P(HardPairs, RoundingStep, testing::ValuesIn(HardPairs),
    [](const testing::TestParamInfo<Pair>& row) { return std::string(row.param.name); });

// The paths this build has whatever the processor (the build lists them:
// SSE2 on every x86-64, SIMD128 in WebAssembly built for it, where an engine
// that loads the module has it) must say so, or the suites above would
// leave them out without failing.
TEST(TrialDivision, BuildsPathsAreAvailable)
{
    for (DivisionPath path : {PRIEM_PROMISED_PATHS}) {
        const DivisionPathEntry& entry = DivisionPaths()[std::size_t(path)];
        EXPECT_EQ(entry.path, path) << entry.name;
        EXPECT_TRUE(entry.available) << entry.name;
    }
}

TEST(TrialDivision, RandomCandidatesAgreeWithPlain)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::uint32_t> any(2, 0xffffffffu / 6 - 1);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t k = any(random);
        for (std::uint32_t n : {6 * k - 1, 6 * k + 1})
            ASSERT_TRUE(EveryWayAgrees(n, PassesTrialDivisionPlain(n)));
    }
}

} // namespace
