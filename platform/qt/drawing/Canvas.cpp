// SPDX-License-Identifier: MIT
#include "platform/Canvas.h"

#include "platform/qt/QtConvert.h"
#include "platform/qt/drawing/CanvasImpl.h"

#include <QGlyphRun>

#include <algorithm>
#include <cmath>

// The canvas's rectangles leave out their right and bottom edges; QRect's
// hold them.
static QRect ToQRect(const TRect& r)
{
    // Left 10 and Right 14 become columns 10 to 13, a width of 4; equal edges give an empty
    // rectangle.
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

void TCanvas::Impl::Attach(QPaintDevice* target)
{
    // The painter is still open on the old device and has to end before the pointer changes.
    Release();
    device = target;
    image = nullptr;
    // The remembered fills describe the old device's pixels and say nothing about the new one's.
    fills.Forget();
    if (target && target->devType() == QInternal::Image) {
        auto* candidate = static_cast<QImage*>(target);
        const qreal ratio = candidate->devicePixelRatio();
        // Fills and tiles are written as whole 32-bit pixels with full alpha, which both of these
        // formats read as the same opaque colour.
        const bool pixels32 = candidate->format() == QImage::Format_RGB32 ||
            candidate->format() == QImage::Format_ARGB32_Premultiplied;
        // At a ratio of 2 each logical pixel is 2 by 2 device pixels; at 1.5 edges would fall
        // inside pixels, so `image` stays null and the painter does the work.
        if (pixels32 && ratio >= 1 && ratio == std::floor(ratio)) {
            image = candidate;
            scale = int(ratio);
        }
    }
}

void TCanvas::Impl::Release()
{
    painter.reset();
}

QPainter& TCanvas::Impl::Painter()
{
    if (!painter)
        painter.emplace(device);
    return *painter;
}

const GlyphCache& TCanvas::Impl::Glyphs()
{
    if (fontDirty) {
        fontDirty = false;
        // Tiles are pictures of digits in one font, so they are dropped when Build returns true.
        if (glyphs.Build(canvas.Font->Data()))
            fills.ForgetTiles();
    }
    return glyphs;
}

QRgb TCanvas::Impl::InkColour() const
{
    return ToQColor(canvas.Font->Color).rgb();
}

void TCanvas::Impl::FillSolid(const QRect& rect, const QColor& colour)
{
    if (!image) {
        Painter().fillRect(rect, colour);
        Drew(rect);
        return;
    }
    // Let go of the painter: writing may detach the image from a copy.
    Release();
    fills.Fill(*image, scale, rect, colour.rgb());
}

void TCanvas::Impl::Changed(const TRect& rect, Texts record, const String& text)
{
    texts.Follow(rect, record, text);
    if (damaged)
        damaged(ToQRect(rect));
}

void TCanvas::Impl::Fill(const TRect& rect, TColor colour)
{
    FillSolid(ToQRect(rect), ToQColor(colour));
}

TextExtent TCanvas::Impl::Measure(const String& text)
{
    const GlyphCache& glyphs = Glyphs();
    const int width =
        glyphs.DigitsOnly(text) ? glyphs.DigitsWidth(text) : glyphs.Metrics().horizontalAdvance(ToQString(text));
    return {width, glyphs.Metrics().height()};
}

// A number over one fill of an image is copied from its digits' tiles;
// anything else is drawn, digits as a run of the cache's glyphs.
void TCanvas::Impl::DrawText(const TRect& r, const String& text)
{
    const QRect cell = ToQRect(r);
    // Must come before DrawTiled, which reads the cache directly and would otherwise use a font
    // since changed.
    const GlyphCache& glyphs = Glyphs();
    const bool digits = glyphs.DigitsOnly(text);
    if (digits && DrawTiled(cell, text))
        return;
    QPainter& painter = Painter();
    // Set at each call, because the painter may have been closed and opened anew since the last
    // one.
    painter.setPen(QColor::fromRgb(InkColour()));
    const int baseline = cell.top() + glyphs.Metrics().ascent();
    if (digits) {
        QVarLengthArray<quint32, 16> glyphIndexes;
        QVarLengthArray<QPointF, 16> positions;
        qreal pen = 0;
        for (char c : text) {
            const int digit = c - '0';
            glyphIndexes.append(glyphs.Glyph(digit));
            positions.append(QPointF(pen, 0));
            pen += glyphs.Advance(digit);
        }
        QGlyphRun run;
        run.setRawFont(glyphs.RawFont());
        // The run only points at the two arrays, so they must outlive the drawing call below.
        run.setRawData(glyphIndexes.constData(), positions.constData(), glyphIndexes.size());
        painter.drawGlyphRun(QPointF(cell.left(), baseline), run);
    } else {
        painter.setFont(glyphs.Font());
        painter.drawText(QPoint(cell.left(), baseline), ToQString(text));
    }
    // Marks the cell as inked, so a number drawn here again without a new fill is not copied from
    // tiles made for a plain background.
    Drew(cell);
}

void TCanvas::Impl::Ink(const TRect& r, TColor colour)
{
    const QRect rect = ToQRect(r);
    // Goes through the painter and is recorded as ink, not as a fill: a number over it is drawn as
    // text.
    Painter().fillRect(rect, ToQColor(colour));
    Drew(rect);
}

// A number over one fill of an image, as copies of its digits' tiles.
bool TCanvas::Impl::DrawTiled(const QRect& cell, const String& text)
{
    if (!image || glyphs.DigitWidth() == 0)
        return false;
    // The painter is handed over so that DrawDigits can close it before it writes to the image's
    // memory.
    return fills.DrawDigits(
        *image, scale, cell, text, glyphs.Font(), InkColour(), glyphs.DigitWidth(), painter);
}

