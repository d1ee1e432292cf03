// SPDX-License-Identifier: MIT
#include "Batch.h"
#include "ListingFixture.h"
#include "Oracle.h"
#include "Support.h"

#include <QTest>

using Support::GridCells;

namespace {

// The candidate after p: the next number of the form 6k+1 or 6k+5.
std::uint32_t CandidateAfter(std::uint32_t p)
{
    std::uint32_t n = p + 1;
    // Starts past p, so p itself is never returned, and takes at most three steps: 1249 is 6k+1,
    // so 1250, 1251 and 1252 are passed and 1253 returned. The result need not be prime: 1223
    // gives 1225, which is 35 squared.
    while (n % 6 != 1 && n % 6 != 5)
        ++n;
    return n;
}

} // namespace

// Runs ShowPrimes directly, without clicks, on one form shared by all rows. StartNumber is both
// its input and its output: the call lists 200 primes from there and leaves the place to go on
// from. That value outlives a test, so each test sets its own before the first call.
class TestBatch : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TListingForm> form_;

private slots:
    void initTestCase()
    {
        application_ = Support::StartApplication();
        form_ = NewListingForm();
    }
    void cleanupTestCase()
    {
        // The form goes first, because Qt widgets must not outlive the application object.
        form_.reset();
        application_.reset();
    }

    void batchMatchesSieve_data()
    {
        QTest::addColumn<quint32>("start");
        // Below 8 the start does not count: 5 and 7 are primes themselves, yet the list still
        // begins at 2.
        for (quint32 start : {0u, 1u, 2u, 5u, 7u})
            QTest::addRow("%u lists from 2", start) << start;
        for (quint32 start : {8u, 9u, 10u, 11u})
            QTest::addRow("%u lists from 11", start) << start;
        QTest::newRow("24: 25 is the first candidate, composite") << 24u;
        QTest::newRow("25: a square of the first divisor") << 25u;
        QTest::newRow("26: 29 is the first candidate") << 26u;
        QTest::newRow("1000") << 1000u;
        // The first three meet squares of primes at once: 49 after 48, 121 after 120, and 961
        // itself, which is 31 squared.
        for (quint32 start :
            {48u, 120u, 961u, 12345u, 1000000u, 16777216u, 123456789u, 536870912u, 700000001u, 999000000u})
            QTest::addRow("%u", start) << start;
        QTest::newRow("999895697: ends with the last prime below the limit") << 999895697u;
        // These 13 starts lie between the primes 999899987 and 999900017, so all must give the
        // same batch; the last one is the highest start accepted.
        for (quint32 start = 999899988u; start <= 999900000u; ++start)
            QTest::addRow("%u: from 999900017", start) << start;
    }
    void batchMatchesSieve()
    {
        QFETCH(quint32, start);
        // Text no batch would write, so that a start below 8 can be seen to leave the box alone.
        form_->Edit1->Text = "box text";
        StartNumber = start;
        Support::MessageWatcher messages;
        ShowPrimes();

        const auto primes = Oracle::PrimesFrom(start < 8 ? 2 : start, 200);
        QCOMPARE(GridCells(form_->PaintBox1), Support::Expected(primes));
        const QString box = QString::fromStdString(form_->Edit1->Text);
        QCOMPARE(box, start < 8 ? QStringLiteral("box text") : QString::number(primes.front()));
        QCOMPARE(StartNumber, CandidateAfter(primes.back()));
        QVERIFY(messages.seen.isEmpty());
    }

    // Written-out numbers, checked without the oracle or CandidateAfter, so a mistake in those
    // helpers cannot hide one here.
    void knownBatches_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("first");
        QTest::addColumn<quint32>("last");
        QTest::addColumn<quint32>("after");
        QTest::newRow("from 2") << 2u << 2u << 1223u << 1225u;
        QTest::newRow("from 8") << 8u << 11u << 1249u << 1253u;
        QTest::newRow("from 1000") << 1000u << 1009u << 2503u << 2507u;
        QTest::newRow("from 999895697") << 999895697u << 999895697u << 999899987u << 999899989u;
        QTest::newRow("from the limit") << 999900000u << 999900017u << 999904379u << 999904381u;
    }
    void knownBatches()
    {
        QFETCH(quint32, start);
        QFETCH(quint32, first);
        QFETCH(quint32, last);
        QFETCH(quint32, after);
        StartNumber = start;
        ShowPrimes();
        const QStringList cells = GridCells(form_->PaintBox1);
        QCOMPARE(cells.first(), QString::number(first));
        QCOMPARE(cells.last(), QString::number(last));
        QCOMPARE(StartNumber, after);
    }

    void consecutiveCallsContinue()
    {
        // The first call leaves 999899989, still within the limit, so the second is accepted. The
        // limit binds the start only: the second batch runs beyond it and leaves 999904381, which
        // is refused as a start.
        StartNumber = 999895697;
        ShowPrimes();
        QCOMPARE(GridCells(form_->PaintBox1).last(), QStringLiteral("999899987"));
        ShowPrimes();
        QCOMPARE(GridCells(form_->PaintBox1).first(), QStringLiteral("999900017"));
        QCOMPARE(QString::fromStdString(form_->Edit1->Text), QStringLiteral("999900017"));
        QCOMPARE(StartNumber, 999904381u);
    }

    void refusedAboveLimit_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::newRow("one past the limit") << 999900001u;
        QTest::newRow("after the batch at the limit") << 999904381u;
        // 4294967291 is 2 to the power 32, minus 5.
        QTest::newRow("-5 read as unsigned") << 4294967291u;
    }
    void refusedAboveLimit()
    {
        QFETCH(quint32, start);
        // A good batch first, so the refusal has a filled grid and a box text that it must leave
        // as they are.
        StartNumber = 1000;
        ShowPrimes();
        form_->Edit1->Text = "1009";
        const QStringList cells = GridCells(form_->PaintBox1);
        const QImage pixels = Support::Surface(form_->PaintBox1);
        StartNumber = start;
        CandidateStep = 4;

        Support::MessageWatcher messages;
        ShowPrimes();
        Support::MessageWatcher::Settle();

        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text, QStringLiteral("number too big"));
        QCOMPARE(messages.seen[0].icon, QMessageBox::NoIcon);
        QCOMPARE(messages.seen[0].title, QStringLiteral("tst_batch"));
        QCOMPARE(StartNumber, start);
        QCOMPARE(CandidateStep, std::uint8_t(4));
        QCOMPARE(QString::fromStdString(form_->Edit1->Text), QStringLiteral("1009"));
        QCOMPARE(GridCells(form_->PaintBox1), cells);
        QCOMPARE(Support::Surface(form_->PaintBox1), pixels);
    }
};

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
