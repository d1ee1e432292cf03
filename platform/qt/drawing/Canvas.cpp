// SPDX-License-Identifier: MIT
#include "platform/Canvas.h"

#include "platform/LineRuns.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/drawing/CanvasImpl.h"

#include <QGlyphRun>

#include <algorithm>
#include <cmath>

// The canvas's rectangles leave out their right and bottom edges; QRect's
// hold them.
static QRect ToQRect(const TRect& r)
{
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

void TCanvas::Impl::Attach(QPaintDevice* target)
{
    Release();
    device = target;
    image = nullptr;
    fills.Forget();
    if (target && target->devType() == QInternal::Image) {
        auto* candidate = static_cast<QImage*>(target);
        const qreal ratio = candidate->devicePixelRatio();
        const bool pixels32 = candidate->format() == QImage::Format_RGB32 ||
            candidate->format() == QImage::Format_ARGB32_Premultiplied;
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

void TCanvas::Impl::Changed(const QRect& rect, Texts record, const String& text)
{
    texts.Follow(Rect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1), record, text);
    if (damaged)
        damaged(rect);
}

void TCanvas::FillRect(const TRect& r)
{
    const QRect rect = ToQRect(r);
    // A clear brush paints nothing, so nothing drawn there is gone.
    if (Brush->Style == bsClear || !d_->Ready() || rect.isEmpty())
        return;
    d_->FillSolid(rect, ToQColor(Brush->Color));
    d_->Changed(rect, Impl::Texts::Covered);
}

int TCanvas::TextWidth(const String& text)
{
    const GlyphCache& glyphs = d_->Glyphs();
    return glyphs.DigitsOnly(text) ? glyphs.DigitsWidth(text)
                                   : glyphs.Metrics().horizontalAdvance(ToQString(text));
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    if (!d_->Ready())
        return;
    const GlyphCache& glyphs = d_->Glyphs();
    const QFontMetrics& metrics = glyphs.Metrics();
    const bool digits = glyphs.DigitsOnly(text);
    const int width = digits ? glyphs.DigitsWidth(text) : metrics.horizontalAdvance(ToQString(text));
    const QRect cell(x, y, width, metrics.height());
    if (Brush->Style == bsSolid)
        d_->FillSolid(cell, ToQColor(Brush->Color));
    if (!(digits && d_->DrawTiled(cell, text))) {
        QPainter& painter = d_->Painter();
        painter.setPen(QColor::fromRgb(d_->InkColour()));
        const int baseline = y + metrics.ascent();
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
            run.setRawData(glyphIndexes.constData(), positions.constData(), glyphIndexes.size());
            painter.drawGlyphRun(QPointF(x, baseline), run);
        } else {
            painter.setFont(glyphs.Font());
            painter.drawText(QPoint(x, baseline), ToQString(text));
        }
        d_->Drew(cell);
    }
    d_->Changed(cell, Impl::Texts::Added, text);
}

// A number over one fill of an image, as copies of its digits' tiles.
bool TCanvas::Impl::DrawTiled(const QRect& cell, const String& text)
{
    if (!image || glyphs.DigitWidth() == 0)
        return false;
    return fills.DrawDigits(
        *image, scale, cell, text, glyphs.Font(), InkColour(), glyphs.DigitWidth(), painter);
}

void TCanvas::MoveTo(int x, int y)
{
    d_->penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = d_->penPos;
    d_->penPos = QPoint(x, y);
    if (!d_->Ready() || from == d_->penPos)
        return;
    QPainter& painter = d_->Painter();
    const QColor color = ToQColor(Pen->Color);
    const QRect line = ToQRect(ForEachLineRun(from.x(), from.y(), x, y, std::max(1, int(Pen->Width)),
        [&](const TRect& run) { painter.fillRect(ToQRect(run), color); }));
    d_->Drew(line);
    d_->Changed(line, Impl::Texts::Kept);
}
