// SPDX-License-Identifier: MIT
#include "platform/PaintBox.h"

#include "platform/common/MessageGate.h"
#include "platform/common/PaintBoxPeer.h"
#include "platform/qt/PaintBoxWidget.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/accessibility/PaintBoxAccessible.h"
#include "platform/qt/drawing/CanvasImpl.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

PaintBoxWidget::PaintBoxWidget(QWidget* parent, TPaintBox& box)
    : QWidget(parent)
    , box_(box)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Every grid area is a table: one whose grid is not set yet an empty one.
QAccessibleInterface* PaintBoxWidget::NewAccessible()
{
    return NewGridAccessible(this, *this);
}

const std::vector<TDrawnText>& PaintBoxWidget::DrawnTexts() const
{
    return box_.Canvas->Internals().texts.Texts();
}

String PaintBoxWidget::RangeWord() const
{
    return box_.GridRangeWord;
}

void PaintBoxWidget::ConnectCanvas()
{
    TCanvas::Impl& canvas = box_.Canvas->Internals();
    canvas.wantDevice = [this] { CreateSurface(); };
    canvas.damaged = [this](const QRect& rect) {
        // A batch is many drawing calls, in a handler or a repaint: whether
        // it changed what the grid shows is asked once they have all run.
        if (gridRows > 0 && !In(TellQueued)) {
            Set(TellQueued, true);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    Set(TellQueued, false);
                    TellIfGridChanged(this);
                },
                Qt::QueuedConnection);
        }
        drawing_.Damaged(rect);
    };
    // What a handler drew is shown once it is done, by a repaint of our own
    // that shows the surface without running OnPaint.
    drawing_.queueShow = [this] {
        QMetaObject::invokeMethod(
            this, [this] { drawing_.Show(); }, Qt::QueuedConnection);
    };
    drawing_.canShow = [this] { return isVisible() && !surface_.isNull(); };
    drawing_.show = [this](const QRect& drawn) {
        const During showing(*this, ShowingDrawing);
        repaint(drawn);
    };
}

// A repaint asked for by the desktop draws straight into the window's
// backing store, as long as nothing has been drawn outside a repaint. The
// first drawing outside one (a handler's) needs a surface that keeps it:
// made then, from what the area shows, and drawn on from then on, by
// repaints too, so that it always holds what is on screen.
void PaintBoxWidget::CreateSurface()
{
    if (!surface_.isNull())
        return;
    surface_ = FromScreen();
    box_.Canvas->Internals().Attach(&surface_);
}

QImage PaintBoxWidget::FromScreen() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QBackingStore* store = window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image && isVisible()) {
        const QImage& screen = *static_cast<const QImage*>(device);
        const QPoint at = mapTo(window(), QPoint(0, 0)) * screen.devicePixelRatio();
        if (screen.devicePixelRatio() == ratio) {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), screen, QRect(at, image.size()));
        }
    }
    return image;
}

const QImage& PaintBoxWidget::Surface() const
{
    if (!surface_.isNull())
        return surface_;
    snapshot_ = FromScreen();
    return snapshot_;
}

void PaintBoxWidget::resizeEvent(QResizeEvent* event)
{
    // A surface of another size starts again from the screen when needed.
    if (event->size() == event->oldSize())
        return;
    TCanvas::Impl& canvas = box_.Canvas->Internals();
    canvas.texts.Clear();
    if (!surface_.isNull()) {
        canvas.Attach(nullptr);
        surface_ = QImage();
        drawing_.Forget();
    }
}

void PaintBoxWidget::paintEvent(QPaintEvent*)
{
    TCanvas::Impl& canvas = box_.Canvas->Internals();
    if (!surface_.isNull() && surface_.devicePixelRatio() != devicePixelRatioF()) {
        // Moved to a screen of another ratio.
        canvas.Attach(nullptr);
        surface_ = QImage();
    }
    // Our own request only shows what a handler drew; any other comes from
    // the desktop and repaints the area, which also shows that drawing.
    if (!In(ShowingDrawing)) {
        // The area's font goes onto the canvas for every repaint; the
        // canvas sets up its font anew only when that changes it.
        if (!(box_.Canvas->Font->Data() == box_.Font->Data()))
            box_.Canvas->Font->Assign(*box_.Font);
        if (surface_.isNull())
            canvas.Attach(this);
        {
            const decltype(drawing_)::Painting painting(drawing_);
            MessageGate::RunRepaint(box_.OnPaint, &box_);
        }
    }
    if (surface_.isNull()) {
        canvas.Attach(nullptr);
    } else {
        canvas.Release();
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), surface_);
    }
}

NativeWidget PaintBoxPeer::Make(NativeWidget parent, TPaintBox& box)
{
    return AsNative(new PaintBoxWidget(AsQWidget(parent), box));
}

void PaintBoxPeer::ConnectCanvas(TPaintBox& box)
{
    static_cast<PaintBoxWidget*>(QtWidget(&box))->ConnectCanvas();
}

void PaintBoxPeer::Release(TPaintBox& box)
{
    // The widget holds the canvas's device: let go of it first.
    box.Canvas->Internals().Attach(nullptr);
}

void PaintBoxPeer::SetGrid(TPaintBox& box, int rows, int columns)
{
    auto* widget = static_cast<PaintBoxWidget*>(QtWidget(&box));
    widget->gridRows = rows;
    widget->gridColumns = columns;
}
