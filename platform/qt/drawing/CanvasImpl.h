// SPDX-License-Identifier: MIT
#pragma once

// The Qt side of TCanvas, shared by the controls that own a canvas.

#include "platform/Canvas.h"
#include "platform/common/CanvasBase.h"
#include "platform/qt/drawing/FillRecord.h"
#include "platform/qt/drawing/GlyphCache.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

struct TCanvas::Impl : CanvasBase<TCanvas::Impl, QRect> {
    using CanvasBase::CanvasBase;

    // The device is painted with one QPainter, opened at the first drawing
    // call that needs one and closed by Release() before the device is
    // shown or resized.
    void Attach(QPaintDevice* device);
    void Release();
    QPainter& Painter();


    const GlyphCache& Glyphs();

    QPaintDevice* device = nullptr;
    bool Attached() const { return device != nullptr; }
    // The device, when it is an image of 32-bit pixels at a whole device
    // pixel ratio, which fills and numbers are written into directly.
    QImage* image = nullptr;
    int scale = 1;
    std::optional<QPainter> painter;

    // The font, rebuilt when canvas.Font changes.
    void FontChanged() { fontDirty = true; }
    bool fontDirty = true;
    GlyphCache glyphs;
    // On an image: its fills, and numbers written over them from tiles.
    FillRecord fills;

    // What the canvas's drawing calls ask of the device (CanvasBase.h).
    TextExtent Measure(const String& text);
    void Fill(const TRect& rect, TColor colour);
    void DrawText(const TRect& cell, const String& text);
    void Ink(const TRect& rect, TColor colour);
    void Changed(const TRect& rect, Texts record, const String& text = String());

    void FillSolid(const QRect& rect, const QColor& colour);
    // Something other than a fill was drawn over `rect`.
    void Drew(const QRect& rect) { fills.Inked(rect); }
    bool DrawTiled(const QRect& cell, const String& text);
    QRgb InkColour() const;
};
