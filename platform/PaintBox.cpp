// SPDX-License-Identifier: MIT
#include "PaintBoxWidget.h"

#include "CanvasImpl.h"
#include "MessageBoxes.h"

#include <QPaintEvent>
#include <QPainter>

PaintBoxWidget::PaintBoxWidget(QWidget* parent, TPaintBox& box) : QWidget(parent), box_(box)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBoxWidget::ConnectCanvas()
{
    TCanvas::Impl& canvas = box_.Canvas->Internals();
    canvas.recordTexts = true;
    canvas.damaged = [this](const QRect& rect) {
        if (!inPaint_) {
            drawnOutsidePaint_ += rect;
            update(rect);
        }
    };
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

void PaintBoxWidget::paintEvent(QPaintEvent* event)
{
    Allocate();
    TCanvas::Impl& canvas = box_.Canvas->Internals();
    // A request that only shows what a handler drew needs no OnPaint; any
    // other comes from the desktop and repaints the area.
    const bool onlyShowDrawing = drawnOutsidePaint_.contains(event->region().boundingRect());
    drawnOutsidePaint_ = QRegion();
    if (!onlyShowDrawing) {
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
}

TPaintBox::TPaintBox(QWidget* parent)
    : TControl(new PaintBoxWidget(parent, *this)), Canvas(new TCanvas), canvas_(Canvas)
{
    static_cast<PaintBoxWidget*>(Widget())->ConnectCanvas();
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
