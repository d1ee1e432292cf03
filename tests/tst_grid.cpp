// SPDX-License-Identifier: MIT
#include "CanvasImpl.h"
#include "Grid.h"
#include "ListingFixture.h"
#include "QtConvert.h"
#include "Support.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

const QRgb EvenBand = qRgb(240, 240, 224);
const QRgb OddBand = qRgb(255, 255, 224);

QRgb BandOf(int y)
{
    return (y / 20) % 2 == 0 ? EvenBand : OddBand;
}

// The box around the pixels of a cell that are not the band's colour.
QRect Ink(const QImage& image, int index)
{
    const int column = index % 8, row = index / 8;
    QRect ink;
    for (int y = row * 20; y < row * 20 + 20; ++y)
        for (int x = column * 100; x < column * 100 + 100; ++x)
            if (image.pixel(x, y) != BandOf(y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TListingForm> form_;

    QImage Surface() const { return Support::Surface(form_->PaintBox1); }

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
                if (image.pixel(x, y) != BandOf(y))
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
        const int column = index % 8, row = index / 8;
        const int rightEdge = 95 + 100 * column;

        const QRect ink = Ink(image, index);
        QVERIFY(!ink.isEmpty());
        // The rightmost ink lies just left of the text's right edge.
        QVERIFY2(ink.right() < rightEdge && ink.right() >= rightEdge - 4,
            qPrintable(QString::number(ink.right())));
        QVERIFY(ink.top() >= row * 20 && ink.bottom() < row * 20 + 20);
        // The ink lies in its cell, and nothing outside it changed.
        QVERIFY2(QRect(column * 100, row * 20, 100, 20).contains(ink),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        int inked = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 800; ++x)
                inked += image.pixel(x, y) != BandOf(y);
        int inCell = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                inCell += image.pixel(x, y) != BandOf(y);
        QCOMPARE(inked, inCell);
        // The band shows through between the glyphs.
        int band = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                band += image.pixel(x, y) == BandOf(y);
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
        const int tiledBefore = form_->PaintBox1->Canvas->Internals().fills.tiledTexts;
        ClearGrid();
        QStringList texts;
        std::uint32_t value = 1;
        for (int i = 0; i < 200; ++i) {
            value = i % 10 == 0 ? std::uint32_t(i / 10 + 1) : value * 10 + std::uint32_t((i * 7) % 10);
            if (value > 999999999u)
                value = std::uint32_t(i);
            DrawPrime(value, std::uint8_t(i));
            texts << QString::number(value);
        }
        QCOMPARE(form_->PaintBox1->Canvas->Internals().fills.tiledTexts - tiledBefore, 200);

        QImage expected(800, 500, QImage::Format_RGB32);
        {
            QPainter painter(&expected);
            for (int row = 0; row < 25; ++row)
                painter.fillRect(0, row * 20, 800, 20, QColor(BandOf(row * 20)));
            const QFont font = ToQFont(TFontData {"Courier New", 16, {}, ANSI_CHARSET, clWindowText});
            const QFontMetrics metrics(font);
            painter.setFont(font);
            painter.setPen(Qt::black);
            for (int i = 0; i < 200; ++i)
                painter.drawText(QPoint((i % 8 + 1) * 100 - metrics.horizontalAdvance(texts[i]) - 5,
                                     (i / 8) * 20 + metrics.ascent()),
                    texts[i]);
        }
        QCOMPARE(Surface(), expected);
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
