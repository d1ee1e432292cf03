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

// Every way of dividing that this processor has, each forced whole.
std::vector<Way> Ways()
{
    std::vector<Way> ways = {{"chosen", PassesTrialDivision}, {"plain", PassesTrialDivisionPlain}};
    for (const DivisionPathEntry& path : DivisionPaths()) {
        if (path.available)
            ways.push_back({path.name, path.passes});
        else
            qInfo("%s: not on this processor, not tested", path.name);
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

    // Fails unless every way finds n prime exactly when `prime` says so.
    void CheckEveryWay(std::uint32_t n, bool prime)
    {
        for (const Way& way : ways_)
            if (way.passes(n) != prime)
                QFAIL(qPrintable(QStringLiteral("%1: expected %2, %3 says %4")
                                     .arg(n)
                                     .arg(prime)
                                     .arg(QLatin1String(way.name))
                                     .arg(!prime)));
    }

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
            CheckEveryWay(std::uint32_t(n), primes[next] == n);
            if (QTest::currentTestFailed())
                return;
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
                CheckEveryWay(std::uint32_t(n), Oracle::IsPrime(n));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // The rounding step of each single-precision path on the pairs where it
    // comes closest to failing (the largest error the exhaustive check,
    // priemgetallen-bench --check-rounding, met on each path) and on the
    // edges of what it is given: each must be found exact, with its
    // quotient before rounding less than 0.5 away.
    void roundingStepOnHardPairs_data()
    {
        QTest::addColumn<quint32>("divisor");
        QTest::addColumn<quint32>("quotient");
        QTest::newRow("largest error on SSE2") << 2057u << 1044010u;
        QTest::newRow("largest error on AVX2+FMA") << 17u << 986897u;
        QTest::newRow("largest error on AVX-512") << 7u << 699051u;
        QTest::newRow("first divisor, last quotient") << 5u << 1048575u;
        QTest::newRow("last quotient below 2^32") << 4093u << 1048575u;
        QTest::newRow("largest divisor") << 65537u << 65535u;
        QTest::newRow("largest prime divisor") << 65521u << 65551u;
        QTest::newRow("quotient 1") << 65537u << 1u;
    }
    void roundingStepOnHardPairs()
    {
        QFETCH(quint32, divisor);
        QFETCH(quint32, quotient);
        int checked = 0;
        for (const DivisionPathEntry& path : DivisionPaths()) {
            if (!path.exact || !path.available)
                continue;
            const std::uint32_t q = quotient, d = divisor;
            float error = 1;
            QVERIFY2(path.exact(&q, &d, 1, &error), path.name);
            QVERIFY2(
                error < 0.5f, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(path.name)).arg(error)));
            ++checked;
        }
        if (!checked)
            QSKIP("no single-precision path on this processor");
    }

    void randomCandidatesAgreeWithPlain()
    {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<std::uint32_t> any(2, 0xffffffffu / 6 - 1);
        for (int i = 0; i < 200000; ++i) {
            const std::uint32_t k = any(random);
            for (std::uint32_t n : {6 * k - 1, 6 * k + 1}) {
                CheckEveryWay(n, PassesTrialDivisionPlain(n));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTrialDivision)
#include "tst_trialdivision.moc"
