// SPDX-License-Identifier: MIT
#include "ListingFixture.h"
#include "QtConvert.h"
#include "Support.h"

#include <QPainter>
#include <QTest>

// The drawing surface's own promises: rectangles and lines leave out their
// far edge and end point, and texts drawn by the shortcut for numbers look
// exactly as the general text path draws them.
class TestCanvas : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TListingForm> form_;

    TCanvas* Canvas() const { return form_->PaintBox1->Canvas; }
    QImage Surface() const { return Support::Surface(form_->PaintBox1); }
    void Clear()
    {
        Canvas()->Brush->Style = bsSolid;
        Canvas()->Brush->Color = RGB(255, 255, 255);
        Canvas()->FillRect(Rect(0, 0, 800, 500));
    }

private slots:
    void initTestCase()
    {
        application_ = Support::StartApplication();
        form_ = NewListingForm();
    }
    void cleanupTestCase()
    {
        form_.reset();
        application_.reset();
    }

    void fillRectLeavesOutRightAndBottom()
    {
        Clear();
        Canvas()->Brush->Color = RGB(1, 2, 3);
        Canvas()->FillRect(Rect(10, 20, 30, 25));
        const QImage image = Surface();
        QCOMPARE(image.pixel(10, 20), qRgb(1, 2, 3));
        QCOMPARE(image.pixel(29, 24), qRgb(1, 2, 3));
        QCOMPARE(image.pixel(30, 24), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(29, 25), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(9, 20), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(10, 19), qRgb(255, 255, 255));
    }

    void linesLeaveOutTheirEndPoint_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("right") << QPoint(10, 10) << QPoint(20, 10);
        QTest::newRow("left") << QPoint(20, 10) << QPoint(10, 10);
        QTest::newRow("down") << QPoint(10, 10) << QPoint(10, 20);
        QTest::newRow("up") << QPoint(10, 20) << QPoint(10, 10);
    }
    void linesLeaveOutTheirEndPoint()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Clear();
        Canvas()->Pen->Color = RGB(0, 0, 0);
        Canvas()->Pen->Width = 1;
        Canvas()->MoveTo(from.x(), from.y());
        Canvas()->LineTo(to.x(), to.y());
        const QImage image = Surface();
        int black = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                black += image.pixel(x, y) == qRgb(0, 0, 0);
        QCOMPARE(black, 10);
        QCOMPARE(image.pixel(from), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(to), qRgb(255, 255, 255));
    }

    // Every length of number, every digit in every place: the same pixels as
    // Qt's own text drawing, and the same measured width.
    void numbersDrawAsTextDoes()
    {
        const QString numbers[] = {"0", "1", "7", "42", "1009", "31415", "8675309", "12345678", "999904379",
            "4294967295", "1111111111", "9876543210"};
        TFontData font {"Courier New", 16, {}, ANSI_CHARSET, clWindowText};
        for (TFontData f : {font, TFontData {"Arial", 13, {fsBold}, ANSI_CHARSET, clBlue},
                 TFontData {"MS Sans Serif", 11, {}, DEFAULT_CHARSET, clWindowText}}) {
            Canvas()->Font->Assign(f);
            const QFont qfont = ToQFont(f);
            const QFontMetrics metrics(qfont);
            for (const QString& number : numbers) {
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
        }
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

    void textCellOfASolidBrushIsFilled()
    {
        Clear();
        Canvas()->Font->Assign(TFontData {"Courier New", 16, {}, ANSI_CHARSET, clWindowText});
        Canvas()->Brush->Style = bsSolid;
        Canvas()->Brush->Color = RGB(0, 200, 0);
        Canvas()->TextOut(0, 0, "1");
        QCOMPARE(Surface().pixel(0, 0), qRgb(0, 200, 0));
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
