// SPDX-License-Identifier: MIT
#include "SysUtils.h"

#include <QTest>

// Checks the two conversions between numbers and text against tables: QtTest runs a test slot once
// for every row of the slot with the same name and _data. IntToStr is held to unsigned 32-bit
// output without separators, and StrToInt must either return the int or throw EConvertError
// quoting the text it was given.
class TestSysUtils : public QObject {
    Q_OBJECT
private slots:
    void intToStr_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0u << "0";
        QTest::newRow("one digit") << 7u << "7";
        QTest::newRow("no separators") << 999904379u << "999904379";
        // 4294967291 is 2^32 - 5, the bit pattern of -5, so a conversion by way of a signed int
        // would give "-5" here.
        QTest::newRow("unsigned, no sign") << 4294967291u << "4294967291";
        QTest::newRow("largest") << 4294967295u << "4294967295";
    }
    void intToStr()
    {
        QFETCH(quint32, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(IntToStr(value)), text);
    }

    void strToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Compared only in valid rows; where the text must be refused, the 0 is a filler.
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "1000" << true << 1000;
        QTest::newRow("leading zeros") << "0007" << true << 7;
        QTest::newRow("nine nines") << "999999999" << true << 999999999;
        QTest::newRow("plus sign") << "+12" << true << 12;
        QTest::newRow("minus sign") << "-5" << false << 0;
        // The sign itself is refused, not just a negative result: this text would otherwise give
        // 0.
        QTest::newRow("minus zero") << "-0" << false << 0;
        QTest::newRow("int32 max") << "2147483647" << true << 2147483647;
        QTest::newRow("int32 min") << "-2147483648" << false << 0;
        // 2^31, one more than an int holds: it must throw, not wrap round to a negative number.
        QTest::newRow("past int32 max") << "2147483648" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("inner space") << "12 34" << false << 0;
        QTest::newRow("leading space") << " 12" << false << 0;
        QTest::newRow("trailing space") << "12 " << false << 0;
        QTest::newRow("two signs") << "--5" << false << 0;
        QTest::newRow("dot") << "1.5" << false << 0;
        QTest::newRow("hex") << "0x10" << false << 0;
    }
    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::string s = text.toStdString();
        if (valid) {
            QCOMPARE(StrToInt(s), value);
            return;
        }
        // QFAIL leaves the slot when nothing was thrown. The message quotes the text unchanged,
        // spaces included, so the empty row expects '' at its start.
        try {
            StrToInt(s);
            QFAIL("no conversion error");
        } catch (const EConvertError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestSysUtils)
#include "tst_sysutils.moc"
