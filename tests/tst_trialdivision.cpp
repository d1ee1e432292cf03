// SPDX-License-Identifier: MIT
#include "Oracle.h"
#include "TrialDivision.h"

#include <QTest>

#include <random>

// The fast trial division against the plain one and against a sieve, over
// every kind of candidate that can occur: each number 6k+1 or 6k+5 from 7.
class TestTrialDivision : public QObject {
    Q_OBJECT
private:
    static void CheckRange(std::uint64_t from, std::uint64_t to)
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
            const auto c = std::uint32_t(n);
            if (PassesTrialDivision(c) != prime || PassesTrialDivisionPlain(c) != prime ||
                PassesTrialDivisionOn(2, c) != prime || PassesTrialDivisionOn(4, c) != prime)
                QFAIL(qPrintable(QStringLiteral("%1: sieve %2, fast %3, plain %4")
                                     .arg(n)
                                     .arg(prime)
                                     .arg(PassesTrialDivision(c))
                                     .arg(PassesTrialDivisionPlain(c))));
        }
    }

private slots:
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
                QCOMPARE(PassesTrialDivision(std::uint32_t(n)), prime);
                QCOMPARE(PassesTrialDivisionPlain(std::uint32_t(n)), prime);
                QCOMPARE(PassesTrialDivisionOn(2, std::uint32_t(n)), prime);
            }
        }
    }

    void randomCandidatesAgreeWithPlain()
    {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<std::uint32_t> any(2, 0xffffffffu / 6 - 1);
        for (int i = 0; i < 200000; ++i) {
            const std::uint32_t k = any(random);
            for (std::uint32_t n : {6 * k - 1, 6 * k + 1}) {
                QCOMPARE(PassesTrialDivision(n), PassesTrialDivisionPlain(n));
                QCOMPARE(PassesTrialDivisionOn(2, n), PassesTrialDivisionPlain(n));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTrialDivision)
#include "tst_trialdivision.moc"
