// SPDX-License-Identifier: MIT
#include "CanvasImpl.h"
#include "MessageBoxes.h"
#include "PaintBoxAccessible.h"
#include "PaintBoxWidget.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

PaintBoxWidget::PaintBoxWidget(QWidget* parent, TPaintBox& box)
    : QWidget(parent)
    , box_(box)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBoxWidget::ConnectCanvas()
{
    TCanvas::Impl& canvas = box_.Canvas->Internals();
    canvas.recordTexts = true;
    canvas.damaged = [this](const QRect& rect) {
        if (inPaint_)
            return;
        drawnOutsidePaint_ += rect;
        if (!showQueued_) {
            showQueued_ = true;
            QMetaObject::invokeMethod(
                this, [this] { ShowDrawing(); }, Qt::QueuedConnection);
        }
    };
}

// What a handler drew outside a repaint is shown once the handler is done,
// by a repaint of our own that shows the surface without running OnPaint.
void PaintBoxWidget::ShowDrawing()
{
    showQueued_ = false;
    const QRegion drawn = std::exchange(drawnOutsidePaint_, QRegion());
    if (drawn.isEmpty() || !isVisible())
        return;
    showingDrawing_ = true;
    repaint(drawn);
    showingDrawing_ = false;
}

void PaintBoxWidget::Allocate()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (surface_.size() == pixels && surface_.devicePixelRatio() == ratio)
        return;
    TCanvas::Impl& canvas = box_.Canvas->Internals();
    canvas.Attach(nullptr);
    surface_ = QImage(pixels, QImage::Format_RGB32);
    surface_.setDevicePixelRatio(ratio);
    surface_.fill(Qt::white);
    canvas.texts.clear();
    canvas.Attach(surface_.isNull() ? nullptr : &surface_);
}

void PaintBoxWidget::resizeEvent(QResizeEvent*)
{
    Allocate();
}

void PaintBoxWidget::paintEvent(QPaintEvent*)
{
    Allocate();
    TCanvas::Impl& canvas = box_.Canvas->Internals();
    // Our own request only shows what a handler drew; any other comes from
    // the desktop and repaints the area, which also shows that drawing.
    if (!showingDrawing_) {
        drawnOutsidePaint_ = QRegion();
        // The area's font goes onto the canvas for every repaint; the
        // canvas sets up its font anew only when that changes it.
        if (!(box_.Canvas->Font->Data() == box_.Font->Data()))
            box_.Canvas->Font->Assign(*box_.Font);
        inPaint_ = true;
        {
            MessageBoxes::PaintScope scope;
            Dispatch([this] {
                if (box_.OnPaint)
                    box_.OnPaint(&box_);
            });
        }
        inPaint_ = false;
    }
    canvas.Release();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), surface_);
    if (gridRows > 0 && QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

TPaintBox::TPaintBox(QWidget* parent)
    : TControl(new PaintBoxWidget(parent, *this))
    , Canvas(new TCanvas)
    , canvas_(Canvas)
{
    static_cast<PaintBoxWidget*>(Widget())->ConnectCanvas();
    InstallPaintBoxAccessibility();
}

TPaintBox::~TPaintBox()
{
    // The widget holds the canvas's device: let go of it first.
    Canvas->Internals().Attach(nullptr);
}

void TPaintBox::SetAccessibleGrid(int rows, int columns)
{
    auto* widget = static_cast<PaintBoxWidget*>(Widget());
    widget->gridRows = rows;
    widget->gridColumns = columns;
}
