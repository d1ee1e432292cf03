// SPDX-License-Identifier: MIT
#include "CanvasLines.h"
#include "ListingFixture.h"
#include "QtConvert.h"
#include "Support.h"

#include <QPainter>
#include <QTest>

#include <iterator>

// The drawing surface's own promises: rectangles and lines leave out their
// far edge and end point, a fill forgets only the texts it paints over, and
// texts drawn by the shortcut for numbers look exactly as the general text
// path draws them.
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
    void cleanup() { Support::ResetMessages(); }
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

    // A line of a one-pixel pen covers one pixel for each step along its
    // longer side, the start's included and the end's left out, whichever
    // way it runs.
    void linesLeaveOutTheirEndPoint_data()
    {
        QTest::addColumn<int>("line");
        for (int i = 0; i < int(std::size(CanvasLines::All)); ++i)
            QTest::newRow(CanvasLines::All[i].name) << i;
    }
    void linesLeaveOutTheirEndPoint()
    {
        QFETCH(int, line);
        const CanvasLines::Line& l = CanvasLines::All[line];
        Clear();
        Canvas()->Pen->Color = RGB(0, 0, 0);
        Canvas()->Pen->Width = 1;
        Canvas()->MoveTo(l.fromX, l.fromY);
        Canvas()->LineTo(l.toX, l.toY);
        const QImage image = Surface();
        int black = 0;
        for (int y = 0; y < CanvasLines::Extent; ++y)
            for (int x = 0; x < CanvasLines::Extent; ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 0)) {
                    ++black;
                    QVERIFY2(
                        CanvasLines::MayCover(l, x, y), qPrintable(QString("ink at %1,%2").arg(x).arg(y)));
                }
        QCOMPARE(black, CanvasLines::Pixels(l));
        QCOMPARE(image.pixel(l.fromX, l.fromY), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(l.toX, l.toY), qRgb(255, 255, 255));
    }

    // A fill with a clear brush paints nothing, so the record of what the
    // surface shows keeps the text under it; a solid one paints it over.
    void fillForgetsOnlyTheTextsItPaintsOver_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("kept");
        QTest::newRow("clear brush") << int(bsClear) << true;
        QTest::newRow("solid brush") << int(bsSolid) << false;
    }
    void fillForgetsOnlyTheTextsItPaintsOver()
    {
        QFETCH(int, style);
        QFETCH(bool, kept);
        Clear();
        Canvas()->Font->Assign(TFontData {"Courier New", 16, {}, ANSI_CHARSET, clWindowText});
        Canvas()->Brush->Style = bsClear;
        Canvas()->TextOut(13, 7, "42");
        const QImage before = Surface();
        QCOMPARE(int(Canvas()->DrawnTexts().size()), 1);

        Canvas()->Brush->Style = TBrushStyle(style);
        Canvas()->Brush->Color = RGB(0, 200, 0);
        Canvas()->FillRect(Rect(0, 0, 100, 40));
        const std::vector<TDrawnText> texts = Canvas()->DrawnTexts();
        QCOMPARE(Surface() == before, kept);
        QCOMPARE(int(texts.size()), kept ? 1 : 0);
        if (kept) {
            QCOMPARE(QString::fromStdString(texts[0].Text), QStringLiteral("42"));
            QCOMPARE(QPoint(texts[0].Cell.Left, texts[0].Cell.Top), QPoint(13, 7));
        }
    }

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
