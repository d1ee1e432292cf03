// SPDX-License-Identifier: MIT
#include "platform/qt/PaintBoxWidget.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/drawing/CanvasImpl.h"
#include "tests/ExpectedGrid.h"
#include "tests/Oracle.h"
#include "tests/Support.h"
#include "window/Unit1.h"

#include <QTest>

// Runs at a device pixel ratio of 2 (QT_SCALE_FACTOR=2, set by CTest): the
// layout keeps its sizes in logical pixels, and the grid is drawn at device
// resolution.
class TestHiDpi : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TForm1> form_;

    const QImage& Surface() const
    {
        return static_cast<PaintBoxWidget*>(QtWidget(form_->PaintBox1))->Surface();
    }

private slots:
    void initTestCase()
    {
        application_ = Support::StartApplication();
        form_ = Support::NewWindow();
        QCOMPARE(QtWidget(form_.get())->devicePixelRatioF(), 2.0);
    }
    void cleanup() { Support::ResetMessages(); }
    void cleanupTestCase()
    {
        form_.reset();
        application_.reset();
    }

    void layoutInLogicalPixels()
    {
        QCOMPARE(QtWidget(form_->PaintBox1)->geometry(), QRect(143, 10, 800, 500));
        QCOMPARE(form_->ClientHeight(), 530);
        QCOMPARE(QtWidget(form_->BitBtn1)->geometry(), QRect(8, 477, 105, 33));
    }

    void gridDrawnAtDeviceResolution()
    {
        const QImage& surface = Surface();
        QCOMPARE(surface.size(), QSize(1600, 1000));
        QCOMPARE(surface.devicePixelRatio(), 2.0);

        QCOMPARE(surface, ExpectedGrid::Image(Oracle::PrimesFrom(2, 200), 2));

        // Not scaled up from a low-resolution picture: within the text, many
        // 2 by 2 blocks of device pixels are not of one colour.
        int mixedBlocks = 0;
        for (int y = 0; y < 40; y += 2)
            for (int x = 0; x < 200; x += 2) {
                const QRgb p = surface.pixel(x, y);
                mixedBlocks += surface.pixel(x + 1, y) != p || surface.pixel(x, y + 1) != p ||
                    surface.pixel(x + 1, y + 1) != p;
            }
        QVERIFY2(mixedBlocks > 20, qPrintable(QString::number(mixedBlocks)));
    }

    // A click on "volgende" draws outside a repaint, with digit tiles made
    // at the device pixel ratio: the same pixels as Qt's drawText.
    void tiledNumbersAtDeviceResolution()
    {
        form_->BitBtn2->Click();
        // Written straight into an image at the device pixel ratio, where
        // numbers are copies of tiles.
        const TCanvas::Impl& canvas = form_->PaintBox1->Canvas->Internals();
        QVERIFY(canvas.image != nullptr);
        QCOMPARE(canvas.scale, 2);
        QCOMPARE(Support::GridCells(form_->PaintBox1).first(), QStringLiteral("1229"));
        const QImage& surface = Surface();
        QCOMPARE(surface.size(), QSize(1600, 1000));
        QCOMPARE(surface, ExpectedGrid::Image(Oracle::PrimesFrom(1224, 200), 2));
        QCoreApplication::processEvents();
        QCOMPARE(QtWidget(form_.get())->grab().toImage().copy(2 * 143, 2 * 10, 1600, 1000), surface);
    }

    void frameTwoLogicalPixelsWide()
    {
        const QImage image = QtWidget(form_.get())->grab().toImage();
        QCOMPARE(image.size(), QSize(QtWidget(form_.get())->width() * 2, 530 * 2));
        // Device pixels 16 to 19 down the middle of the top edge are black
        // (logical rows 8 and 9), 20 is the first band.
        const int x = 2 * 500;
        for (int y = 16; y < 20; ++y)
            QCOMPARE(image.pixel(x, y), qRgb(0, 0, 0));
        QVERIFY(image.pixel(x, 15) != qRgb(0, 0, 0));
        QCOMPARE(image.pixel(x, 20), ExpectedGrid::EvenBand);
        for (int y = 2 * 510; y < 2 * 512; ++y)
            QCOMPARE(image.pixel(x, y), qRgb(112, 112, 112));
    }
};

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
