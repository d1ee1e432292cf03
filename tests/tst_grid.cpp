// SPDX-License-Identifier: MIT
#include "platform/qt/drawing/CanvasImpl.h"
#include "primes/Grid.h"
#include "tests/ExpectedGrid.h"
#include "tests/ListingFixture.h"
#include "tests/Support.h"

#include <QApplication>
#include <QTest>

using ExpectedGrid::BandAt;
using ExpectedGrid::Cell;
using ExpectedGrid::EvenBand;
using ExpectedGrid::OddBand;

namespace {

// The box around the pixels in `area` that are not the band's colour.
QRect Ink(const QImage& image, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != BandAt(y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect Ink(const QImage& image, int index)
{
    return Ink(image, Cell(index));
}

} // namespace

class TestGrid : public ListingFixture {
    Q_OBJECT

private slots:
    void init()
    {
        // Something on the surface that ClearGrid must cover.
        TCanvas* canvas = form_->PaintBox1->Canvas;
        canvas->Brush->Style = bsSolid;
        canvas->Brush->Color = RGB(10, 20, 30);
        canvas->FillRect(Rect(0, 0, 800, 500));
        ClearGrid();
    }

    void clearGridPaintsTwentyFiveBands()
    {
        const QImage image = Surface();
        QCOMPARE(image.size(), QSize(800, 500));
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 800; ++x)
                if (image.pixel(x, y) != BandAt(y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        QCOMPARE(image.pixel(0, 0), EvenBand);
        QCOMPARE(image.pixel(799, 19), EvenBand);
        QCOMPARE(image.pixel(0, 20), OddBand);
        QCOMPARE(image.pixel(799, 39), OddBand);
        QCOMPARE(image.pixel(0, 480), EvenBand);
        QCOMPARE(image.pixel(799, 499), EvenBand);
        QVERIFY(Support::GridCells(form_->PaintBox1).join("").isEmpty());
    }

    void numberSitsInItsCell_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("cell 0, top left") << 2u << 0;
        QTest::newRow("cell 7, end of the first row") << 19u << 7;
        QTest::newRow("cell 8, second row") << 23u << 8;
        QTest::newRow("cell 100") << 547u << 100;
        QTest::newRow("cell 199, last") << 999904379u << 199;
    }
    void numberSitsInItsCell()
    {
        QFETCH(quint32, value);
        QFETCH(int, index);
        DrawPrime(value, std::uint8_t(index));
        const QImage image = Surface();
        const QRect cell = Cell(index);
        const int rightEdge = cell.right() + 1 - 5;

        // All the ink on the grid, wherever it fell, lies in the number's
        // cell: nothing outside it changed.
        const QRect ink = Ink(image, image.rect());
        QVERIFY(!ink.isEmpty());
        QVERIFY2(cell.contains(ink),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        // The rightmost ink lies just left of the text's right edge.
        QVERIFY2(ink.right() < rightEdge && ink.right() >= rightEdge - 4,
            qPrintable(QString::number(ink.right())));
        // The band shows through between the glyphs.
        int band = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                band += image.pixel(x, y) == BandAt(y);
        QVERIFY(band > ink.width() * ink.height() / 3);
        // The recorded text cell starts at the top of the band.
        const QStringList cells = Support::GridCells(form_->PaintBox1);
        QCOMPARE(cells[index], QString::number(value));
    }

    void textIsWindowTextColour()
    {
        DrawPrime(888888888u, 3);
        const QImage image = Surface();
        const QRect ink = Ink(image, 3);
        int darkest = 255 * 3;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                darkest = std::min(darkest, qRed(p) + qGreen(p) + qBlue(p));
            }
        QCOMPARE(darkest, 0); // black on the default light scheme
    }

    // The bands stay light under any colour scheme: the scheme's text colour
    // is kept while it reads on them (contrast 4.5 or more), else black.
    void textUnderAColourScheme_data()
    {
        QTest::addColumn<QColor>("windowText");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("dark scheme, white text") << QColor(255, 255, 255) << QColor(0, 0, 0);
        QTest::newRow("dark scheme, light grey text") << QColor(200, 200, 200) << QColor(0, 0, 0);
        QTest::newRow("light scheme, navy text") << QColor(0, 0, 128) << QColor(0, 0, 128);
        QTest::newRow("light scheme, dark grey text") << QColor(60, 60, 60) << QColor(60, 60, 60);
    }
    void textUnderAColourScheme()
    {
        QFETCH(QColor, windowText);
        QFETCH(QColor, ink);
        const QPalette before = QApplication::palette();
        QPalette scheme = before;
        scheme.setColor(QPalette::WindowText, windowText);
        scheme.setColor(QPalette::Button, QColor(66, 66, 69));
        QApplication::setPalette(scheme);
        ClearGrid();
        DrawPrime(888888888u, 3);
        DrawPrime(888888888u, 11);
        QApplication::setPalette(before);
        const QImage image = Surface();
        for (int index : {3, 11}) {
            const QRect box = Ink(image, index);
            QVERIFY(box.width() > 50);
            // The darkest pixel is the ink itself; none is lighter than the band.
            QRgb darkest = qRgb(255, 255, 255);
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (qGray(image.pixel(x, y)) < qGray(darkest))
                        darkest = image.pixel(x, y);
            QCOMPARE(QColor(darkest), ink);
        }
    }

    // Numbers drawn outside a repaint are copies of digit tiles: the same
    // pixels as Qt's own drawText on both bands, for every digit in every
    // place and numbers of every length.
    void tiledNumbersDrawAsTextDoes()
    {
        ClearGrid();
        std::vector<std::uint32_t> values;
        std::uint32_t value = 1;
        for (int i = 0; i < 200; ++i) {
            value = i % 10 == 0 ? std::uint32_t(i / 10 + 1) : value * 10 + std::uint32_t((i * 7) % 10);
            if (value > 999999999u)
                value = std::uint32_t(i);
            DrawPrime(value, std::uint8_t(i));
            values.push_back(value);
        }
        // The numbers went into an image of 32-bit pixels, which is where
        // they are written from tiles rather than painted.
        const TCanvas::Impl& canvas = form_->PaintBox1->Canvas->Internals();
        QVERIFY(canvas.image != nullptr);
        QCOMPARE(canvas.image->format(), QImage::Format_RGB32);

        QCOMPARE(Surface(), ExpectedGrid::Image(values));
    }

    void numbersInAColumnShareTheirRightEdge()
    {
        const quint32 values[] = {7, 17, 1117, 1000007, 999900017};
        for (int i = 0; i < 5; ++i)
            DrawPrime(values[i], std::uint8_t(2 + 8 * i));
        const QImage image = Surface();
        const int right = Ink(image, 2).right();
        for (int i = 1; i < 5; ++i)
            QCOMPARE(Ink(image, 2 + 8 * i).right(), right);
        for (int i = 1; i < 5; ++i)
            QVERIFY(Ink(image, 2 + 8 * i).left() < Ink(image, 2 + 8 * (i - 1)).left());
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
