// SPDX-License-Identifier: MIT
#include "CanvasImpl.h"
#include "QtConvert.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// QRect's own tests are calls into Qt's library; these run for every text
// against every fill and text record.
inline bool Overlap(const QRect& a, const QRect& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}
inline bool Holds(const QRect& outer, const QRect& inner)
{
    return outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top() &&
        inner.bottom() <= outer.bottom();
}

// Writes the tiles of the digits of `text` side by side from `to`.
template <int Advance>
void CopyTiles(const DigitTiles& tiles, const String& text, quint32* to, qsizetype bytesPerLine)
{
    const int advance = Advance ? Advance : tiles.Advance();
    // Rows without ink in any digit are the background already there.
    for (int row = tiles.FirstInkRow(); row < tiles.EndInkRow(); ++row) {
        quint32* out = reinterpret_cast<quint32*>(reinterpret_cast<uchar*>(to) + row * bytesPerLine);
        for (char c : text) {
            std::memcpy(out, tiles.Row(c - '0', row), std::size_t(advance) * 4);
            out += advance;
        }
    }
}

} // namespace

TCanvas::TCanvas()
    : Brush(new TBrush)
    , Pen(new TPen)
    , Font(new TFont)
    , brush_(Brush)
    , pen_(Pen)
    , font_(Font)
    , d_(std::make_unique<Impl>(*this))
{
    Font->SetOnChange([this] { d_->fontDirty = true; });
}

TCanvas::~TCanvas() = default;

void TCanvas::Impl::Attach(QPaintDevice* target)
{
    Release();
    device = target;
    image = nullptr;
    fills.clear();
    tiles.clear();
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

void TCanvas::Impl::RebuildFont()
{
    TFontData data = canvas.Font->Data();
    data.Color = clBlack;
    fontDirty = false;
    if (builtFrom == data)
        return;
    builtFrom = data;
    font = ToQFont(data);
    metrics.emplace(*font);
    tiles.clear();
    // The glyphs of the digits as Qt's own text layout finds them, with the
    // font engine it already has for this font.
    const QString digits = QStringLiteral("0123456789");
    QTextLayout layout(digits, *font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    rawFont = runs.size() == 1 ? runs.first().rawFont() : QRawFont();
    digitsUsable = false;
    digitWidth = 0;
    if (rawFont.isValid()) {
        const QList<quint32> glyphs = rawFont.glyphIndexesForString(digits);
        if (glyphs.size() == 10) {
            const QList<QPointF> advances = rawFont.advancesForGlyphIndexes(glyphs);
            digitsUsable = true;
            for (int i = 0; i < 10; ++i) {
                digitGlyph[i] = glyphs[i];
                digitAdvance[i] = advances[i].x();
                digitsUsable = digitsUsable && glyphs[i] != 0;
            }
            // The shortcut must give what the text layout gives; fonts that
            // kern or round digits differently take the general path.
            qreal sum = 0;
            for (int i = 0; i < 10; ++i)
                sum += digitAdvance[i];
            digitsUsable = digitsUsable && qRound(sum) == metrics->horizontalAdvance(digits) &&
                !font->underline() && !font->strikeOut();
            const bool equal = std::all_of(std::begin(digitAdvance), std::end(digitAdvance),
                [&](qreal a) { return a == digitAdvance[0] && a == std::floor(a); });
            if (digitsUsable && equal)
                digitWidth = int(digitAdvance[0]);
        }
    }
}

const QFont& TCanvas::Impl::QtFont()
{
    if (fontDirty)
        RebuildFont();
    return *font;
}

const QFontMetrics& TCanvas::Impl::Metrics()
{
    if (fontDirty)
        RebuildFont();
    return *metrics;
}

bool TCanvas::Impl::DigitsOnly(const String& text) const
{
    if (!digitsUsable || text.empty())
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QRgb TCanvas::Impl::InkColour() const
{
    return ToQColor(canvas.Font->Color).rgb();
}

bool TCanvas::Impl::Ready()
{
    if (!device && wantDevice)
        wantDevice();
    return device != nullptr;
}

// Fills are written straight into an image: nothing is blended, and the
// fill is remembered as the background of what is drawn on it next.
void TCanvas::Impl::FillSolid(const QRect& rect, const QColor& colour)
{
    if (!image) {
        Painter().fillRect(rect, colour);
        Inked(rect);
        return;
    }
    const QRect pixels = QRect(rect.topLeft() * scale, rect.size() * scale).intersected(image->rect());
    if (!pixels.isEmpty()) {
        // Let go of the painter: writing may detach the image from a copy.
        Release();
        const quint32 value = 0xff000000u | colour.rgb();
        uchar* bits = image->bits();
        const qsizetype line = image->bytesPerLine();
        uchar* first = bits + pixels.top() * line + pixels.left() * 4;
        std::fill_n(reinterpret_cast<quint32*>(first), pixels.width(), value);
        // The other rows are copies of the first, which the C library
        // makes with the widest stores the processor has; rows that follow
        // one another in memory are copied in doubling blocks.
        const qsizetype row = qsizetype(pixels.width()) * 4;
        if (row == line) {
            for (qsizetype done = line, all = line * pixels.height(); done < all; done *= 2)
                std::memcpy(first + done, first, std::size_t(std::min(done, all - done)));
        } else {
            for (int y = 1; y < pixels.height(); ++y)
                std::memcpy(first + y * line, first, std::size_t(row));
        }
    }
    // Fills that the new one covers are gone from view; keep the list short.
    std::erase_if(fills, [&](const Fill& f) { return Holds(rect, f.rect); });
    if (fills.size() >= 64)
        fills.erase(fills.begin());
    fills.push_back({rect, colour.rgb(), {}});
}

void TCanvas::Impl::Inked(const QRect& rect)
{
    for (Fill& f : fills)
        if (Overlap(f.rect, rect))
            f.inked.append(rect);
}

// A number over one fill, with nothing else drawn there since, as copies of
// digit tiles made for that fill's colour.
bool TCanvas::Impl::DrawTiled(const QRect& cell, const String& text)
{
    if (!image || digitWidth == 0)
        return false;
    const QRect pixels(cell.topLeft() * scale, cell.size() * scale);
    if (!image->rect().contains(pixels))
        return false;
    Fill* under = nullptr;
    for (auto f = fills.rbegin(); f != fills.rend(); ++f)
        if (Overlap(f->rect, cell)) {
            under = Holds(f->rect, cell) ? &*f : nullptr;
            break;
        }
    if (!under || std::any_of(under->inked.begin(), under->inked.end(), [&](const QRect& ink) {
            return Overlap(ink, cell);
        }))
        return false;
    const QRgb ink = InkColour();
    auto set = std::find_if(
        tiles.begin(), tiles.end(), [&](const DigitTiles& t) { return t.Matches(ink, under->colour); });
    if (set == tiles.end()) {
        tiles.emplace_back();
        tiles.back().Build(*font, scale, ink, under->colour);
        set = tiles.end() - 1;
    }
    if (set->Advance() == 0 || set->Advance() != digitWidth * scale || set->Height() != pixels.height())
        return false;
    Release();
    uchar* bits = image->bits();
    const qsizetype line = image->bytesPerLine();
    const int advance = set->Advance();
    quint32* topLeft = reinterpret_cast<quint32*>(bits + pixels.top() * line) + pixels.left();
    // The grid's digit widths at scale 1 and 2 as constants: copies of a
    // known size are a few vector moves.
    switch (advance) {
    case 10:
        CopyTiles<10>(*set, text, topLeft, line);
        break;
    case 20:
        CopyTiles<20>(*set, text, topLeft, line);
        break;
    default:
        CopyTiles<0>(*set, text, topLeft, line);
        break;
    }
    // Only the fill under the number shows there, and it alone can be
    // found under this cell again.
    under->inked.append(cell);
    ++tiledTexts;
    return true;
}

void TCanvas::FillRect(const TRect& r)
{
    const QRect rect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    if (!d_->Ready() || rect.isEmpty())
        return;
    if (Brush->Style == bsSolid)
        d_->FillSolid(rect, ToQColor(Brush->Color));
    if (d_->recordTexts)
        d_->texts.removeIf([&](const TextRun& run) { return Overlap(run.rect, rect); });
    if (d_->damaged)
        d_->damaged(rect);
}

int TCanvas::TextWidth(const String& text)
{
    const QFontMetrics& metrics = d_->Metrics();
    if (d_->DigitsOnly(text)) {
        if (d_->digitWidth)
            return d_->digitWidth * int(text.size());
        qreal width = 0;
        for (char c : text)
            width += d_->digitAdvance[c - '0'];
        return qRound(width);
    }
    return metrics.horizontalAdvance(ToQString(text));
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    if (!d_->Ready())
        return;
    const QFontMetrics& metrics = d_->Metrics();
    const QRect cell(x, y, TextWidth(text), metrics.height());
    const bool digits = d_->DigitsOnly(text);
    if (Brush->Style == bsSolid)
        d_->FillSolid(cell, ToQColor(Brush->Color));
    if (!(digits && d_->DrawTiled(cell, text))) {
        QPainter& painter = d_->Painter();
        painter.setPen(QColor::fromRgb(d_->InkColour()));
        const int baseline = y + metrics.ascent();
        if (digits) {
            QVarLengthArray<quint32, 16> glyphs;
            QVarLengthArray<QPointF, 16> positions;
            qreal pen = 0;
            for (char c : text) {
                const int digit = c - '0';
                glyphs.append(d_->digitGlyph[digit]);
                positions.append(QPointF(pen, 0));
                pen += d_->digitAdvance[digit];
            }
            QGlyphRun run;
            run.setRawFont(d_->rawFont);
            run.setRawData(glyphs.constData(), positions.constData(), glyphs.size());
            painter.drawGlyphRun(QPointF(x, baseline), run);
        } else {
            painter.setFont(d_->QtFont());
            painter.drawText(QPoint(x, baseline), ToQString(text));
        }
        d_->Inked(cell);
    }
    if (d_->recordTexts)
        d_->texts.append(TextRun {cell, text});
    if (d_->damaged)
        d_->damaged(cell);
}

void TCanvas::MoveTo(int x, int y)
{
    d_->penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = d_->penPos;
    const QPoint to(x, y);
    d_->penPos = to;
    if (!d_->Ready() || from == to)
        return;
    QPainter& painter = d_->Painter();
    const QColor color = ToQColor(Pen->Color);
    const int w = std::max(1, int(Pen->Width));
    QRect line;
    if (from.y() == to.y()) {
        // Horizontal: from the start up to, not including, the end.
        const int step = to.x() > from.x() ? 1 : -1;
        line = QRect(QPoint(std::min(from.x(), to.x() - step), from.y()),
            QPoint(std::max(from.x(), to.x() - step), from.y() + w - 1));
    } else if (from.x() == to.x()) {
        const int step = to.y() > from.y() ? 1 : -1;
        line = QRect(QPoint(from.x(), std::min(from.y(), to.y() - step)),
            QPoint(from.x() + w - 1, std::max(from.y(), to.y() - step)));
    } else {
        painter.setPen(QPen(color, w));
        painter.drawLine(from, to);
        line = QRect(from, to).normalized().adjusted(-w, -w, w, w);
        d_->Inked(line);
        if (d_->damaged)
            d_->damaged(line);
        return;
    }
    painter.fillRect(line, color);
    d_->Inked(line);
    if (d_->damaged)
        d_->damaged(line);
}
