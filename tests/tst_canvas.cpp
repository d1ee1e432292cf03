// SPDX-License-Identifier: MIT
#include "platform/qt/QtConvert.h"
#include "tests/ListingFixture.h"
#include "tests/Support.h"

#include <QPainter>
#include <QTest>

// The drawing surface's promises that are Qt's alone: texts drawn by the
// shortcut for numbers look exactly as Qt's own text drawing draws them, and
// the window's faces resolve to faces that take the room they were designed
// for. What holds on either toolkit is in portable/CanvasTest.cpp.
class TestCanvas : public ListingFixture {
    Q_OBJECT

    void Clear()
    {
        Canvas()->Brush->Style = bsSolid;
        Canvas()->Brush->Color = RGB(255, 255, 255);
        Canvas()->FillRect(Rect(0, 0, 800, 500));
    }

private slots:
    // Every length of number, every digit in every place, in each of the
    // window's faces: the same pixels as Qt's own text drawing, and the same
    // measured width.
    void numbersDrawAsTextDoes_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("number");
        const struct {
            const char* face;
            int height;
            bool bold;
            TColor colour;
        } fonts[] = {{"Courier New", 16, false, clWindowText}, {"Arial", 13, true, clBlue},
            {"MS Sans Serif", 11, false, clWindowText}};
        const char* numbers[] = {"0", "1", "7", "42", "1009", "31415", "8675309", "12345678", "999904379",
            "4294967295", "1111111111", "9876543210"};
        for (const auto& f : fonts)
            for (const char* number : numbers)
                QTest::addRow("%s %d%s: %s", f.face, f.height, f.bold ? " bold" : "", number)
                    << f.face << f.height << f.bold << uint(f.colour) << number;
    }
    void numbersDrawAsTextDoes()
    {
        QFETCH(QString, face);
        QFETCH(int, height);
        QFETCH(bool, bold);
        QFETCH(uint, colour);
        QFETCH(QString, number);
        TFontData f {face.toStdString(), height, {}, ANSI_CHARSET, TColor(colour)};
        if (bold)
            f.Style = {fsBold};
        Canvas()->Font->Assign(f);
        const QFont qfont = ToQFont(f);
        const QFontMetrics metrics(qfont);
        Clear();
        Canvas()->Brush->Style = bsClear;
        const int width = Canvas()->TextWidth(number.toStdString());
        QCOMPARE(width, metrics.horizontalAdvance(number));
        Canvas()->TextOut(13, 7, number.toStdString());
        const QImage drawn = Surface().copy(0, 0, 200, 40);

        QImage expected(Surface().size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setFont(qfont);
            painter.setPen(ToQColor(f.Color));
            painter.drawText(QPoint(13, 7 + metrics.ascent()), number);
        }
        QCOMPARE(drawn, expected.copy(0, 0, 200, 40));
    }

    // The window's faces resolve to metric-compatible free faces (Debian's
    // fonts-liberation), so that text takes the room it was designed for.
    void facesResolve_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("grid") << "Courier New"
                              << "Liberation Mono";
        QTest::newRow("buttons, box and link") << "Arial"
                                               << "Liberation Sans";
        QTest::newRow("window") << "MS Sans Serif"
                                << "Liberation Sans";
    }
    void facesResolve()
    {
        QFETCH(QString, face);
        QFETCH(QString, resolved);
        TFontData data;
        data.Name = face.toStdString();
        QCOMPARE(QFontInfo(ToQFont(data)).family(), resolved);
        QCOMPARE(QFontInfo(ToQFont(data)).pixelSize(), data.Height);
    }

};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
