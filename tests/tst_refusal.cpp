// SPDX-License-Identifier: MIT
#include "platform/SysUtils.h"
#include "primes/Batch.h"
#include "tests/ListingFixture.h"
#include "tests/Support.h"

#include <QTest>

#include <stdexcept>

using Support::GridCells;

// A start number above the limit is refused with one message, and nothing
// else changes: not the grid, its pixels, the box or the candidate step.
// Likewise an error in any handler: reported once, the handler ended.
class TestRefusal : public ListingFixture {
    Q_OBJECT

private slots:
    void refusedAboveLimit_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::newRow("one past the limit") << 999900001u;
        QTest::newRow("after the batch at the limit") << 999904381u;
        QTest::newRow("-5 read as unsigned") << 4294967291u;
    }
    void refusedAboveLimit()
    {
        QFETCH(quint32, start);
        StartNumber = 1000;
        ShowPrimes();
        form_->Edit1->Text = "1009";
        const QStringList cells = GridCells(form_->PaintBox1);
        const QImage pixels = Support::Surface(form_->PaintBox1);
        StartNumber = start;
        CandidateStep = 4;

        Support::MessageWatcher messages;
        ShowPrimes();
        Support::DrainPostedEvents();

        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text, QStringLiteral("number too big"));
        QCOMPARE(messages.seen[0].icon, QMessageBox::NoIcon);
        QCOMPARE(messages.seen[0].title, QStringLiteral("tst_refusal"));
        QCOMPARE(StartNumber, start);
        QCOMPARE(CandidateStep, std::uint8_t(4));
        QCOMPARE(QString::fromStdString(form_->Edit1->Text), QStringLiteral("1009"));
        QCOMPARE(GridCells(form_->PaintBox1), cells);
        QCOMPARE(Support::Surface(form_->PaintBox1), pixels);
    }

    // An error that escapes an event handler ends that handler alone and is
    // reported in one error message, whichever kind it is.
    void handlerErrorIsReported_data()
    {
        QTest::addColumn<bool>("layers");
        QTest::newRow("the layer's own") << true;
        QTest::newRow("a standard one") << false;
    }
    void handlerErrorIsReported()
    {
        QFETCH(bool, layers);
        Support::MessageWatcher messages;
        bool after = false;
        Dispatch([layers] {
            if (layers)
                throw Exception("kapot");
            throw std::runtime_error("kapot");
        });
        Dispatch([&after] { after = true; });
        Support::DrainPostedEvents();

        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text, QStringLiteral("kapot"));
        QCOMPARE(messages.seen[0].icon, QMessageBox::Critical);
        QVERIFY(after);
    }
};

QTEST_MAIN(TestRefusal)
#include "tst_refusal.moc"
