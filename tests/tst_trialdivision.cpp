// SPDX-License-Identifier: MIT
#include "Oracle.h"
#include "TrialDivision.h"

#include <QTest>

#include <random>
#include <vector>

namespace {

struct Way {
    const char* name;
    bool (*passes)(std::uint32_t);
};

bool OnSse2(std::uint32_t n)
{
    return PassesTrialDivisionOn(DivisionPath::Sse2, n);
}
bool OnAvx2(std::uint32_t n)
{
    return PassesTrialDivisionOn(DivisionPath::Avx2, n);
}
bool OnAvx512(std::uint32_t n)
{
    return PassesTrialDivisionOn(DivisionPath::Avx512, n);
}

// Every way of dividing that this processor has, each forced.
std::vector<Way> Ways()
{
    std::vector<Way> ways = {{"chosen", PassesTrialDivision}, {"plain", PassesTrialDivisionPlain},
        {"double precision only", PassesTrialDivisionDoubleOnly}};
    const std::pair<DivisionPath, Way> paths[] = {{DivisionPath::Sse2, {"SSE2", OnSse2}},
        {DivisionPath::Avx2, {"AVX2+FMA", OnAvx2}}, {DivisionPath::Avx512, {"AVX-512", OnAvx512}}};
    for (const auto& [path, way] : paths) {
        if (PathAvailable(path))
            ways.push_back(way);
        else
            qInfo("%s: not on this processor, not tested", way.name);
    }
    return ways;
}

} // namespace

// The fast trial division against the plain one and against a sieve, over
// every kind of candidate that can occur: each number 6k+1 or 6k+5 from 7;
// each path the processor has, forced.
class TestTrialDivision : public QObject {
    Q_OBJECT
    std::vector<Way> ways_;

    void CheckRange(std::uint64_t from, std::uint64_t to)
    {
        auto primes = Oracle::PrimesBetween(from, to);
        primes.push_back(0xffffffffu); // a sentinel past the range
        std::size_t next = 0;
        for (std::uint64_t n = from; n < to; ++n) {
            if (n % 2 == 0 || n % 3 == 0 || n < 7)
                continue;
            while (primes[next] < n)
                ++next;
            const bool prime = primes[next] == n;
            for (const Way& way : ways_)
                if (way.passes(std::uint32_t(n)) != prime)
                    QFAIL(qPrintable(QStringLiteral("%1: the sieve says %2, %3 says %4")
                                         .arg(n)
                                         .arg(prime)
                                         .arg(QLatin1String(way.name))
                                         .arg(!prime)));
        }
    }

private slots:
    void initTestCase() { ways_ = Ways(); }

    void agreesWithSieve_data()
    {
        QTest::addColumn<qulonglong>("from");
        QTest::addColumn<qulonglong>("to");
        QTest::newRow("the first two million") << 7ull << 2000000ull;
        QTest::newRow("around 10^8") << 99950000ull << 100050000ull;
        QTest::newRow("below the limit") << 999800000ull << 999900000ull;
        QTest::newRow("the batches at the limit") << 999900000ull << 999910000ull;
        QTest::newRow("around 2^31") << 2147400000ull << 2147500000ull;
        QTest::newRow("the top of 32 bits") << 4294900000ull << 4294967296ull;
    }
    void agreesWithSieve()
    {
        QFETCH(qulonglong, from);
        QFETCH(qulonglong, to);
        CheckRange(from, to);
    }

    // Where the walk stops matters most: squares and near-squares of primes,
    // whose only divisor is the last one tried.
    void squaresAndNearSquares()
    {
        const auto primes = Oracle::PrimesBetween(5, 65536);
        for (std::size_t i = 0; i < primes.size(); ++i) {
            const std::uint64_t p = primes[i];
            const std::uint64_t q = i + 1 < primes.size() ? primes[i + 1] : p;
            for (std::uint64_t n : {p * p, p * q, p * p + 2, p * p - 2, p * (p + 1) - 1, p * (p + 1) + 1}) {
                if (n >= (1ull << 32) || n < 7 || n % 2 == 0 || n % 3 == 0)
                    continue;
                const bool prime = Oracle::IsPrime(n);
                for (const Way& way : ways_)
                    if (way.passes(std::uint32_t(n)) != prime)
                        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(n).arg(QLatin1String(way.name))));
            }
        }
    }

    void randomCandidatesAgreeWithPlain()
    {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<std::uint32_t> any(2, 0xffffffffu / 6 - 1);
        for (int i = 0; i < 200000; ++i) {
            const std::uint32_t k = any(random);
            for (std::uint32_t n : {6 * k - 1, 6 * k + 1})
                for (const Way& way : ways_)
                    if (way.passes(n) != PassesTrialDivisionPlain(n))
                        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(n).arg(QLatin1String(way.name))));
        }
    }
};

QTEST_GUILESS_MAIN(TestTrialDivision)
#include "tst_trialdivision.moc"
