// SPDX-License-Identifier: MIT
#include "CanvasImpl.h"
#include "QtConvert.h"

#include <QTextLayout>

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

bool TCanvas::Impl::DigitsOnly(const QString& text) const
{
    if (!digitsUsable || text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void TCanvas::FillRect(const TRect& r)
{
    const QRect rect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    if (!d_->device || rect.isEmpty())
        return;
    if (Brush->Style == bsSolid)
        d_->Painter().fillRect(rect, ToQColor(Brush->Color));
    if (d_->recordTexts)
        d_->texts.removeIf([&](const TextRun& run) { return run.rect.intersects(rect); });
    if (d_->damaged)
        d_->damaged(rect);
}

int TCanvas::TextWidth(const String& text)
{
    const QString q = ToQString(text);
    const QFontMetrics& metrics = d_->Metrics();
    if (d_->DigitsOnly(q)) {
        qreal width = 0;
        for (QChar c : q)
            width += d_->digitAdvance[c.unicode() - u'0'];
        return qRound(width);
    }
    return metrics.horizontalAdvance(q);
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    if (!d_->device)
        return;
    const QString q = ToQString(text);
    const QFontMetrics& metrics = d_->Metrics();
    QPainter& painter = d_->Painter();
    const QRect cell(x, y, TextWidth(text), metrics.height());
    if (Brush->Style == bsSolid)
        painter.fillRect(cell, ToQColor(Brush->Color));
    painter.setPen(ToQColor(Font->Color));
    const int baseline = y + metrics.ascent();
    if (d_->DigitsOnly(q)) {
        QVarLengthArray<quint32, 16> glyphs;
        QVarLengthArray<QPointF, 16> positions;
        qreal pen = 0;
        for (QChar c : q) {
            const int digit = c.unicode() - u'0';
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
        painter.drawText(QPoint(x, baseline), q);
    }
    if (d_->recordTexts)
        d_->texts.append(TextRun {cell, q});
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
    if (!d_->device || from == to)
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
        if (d_->damaged)
            d_->damaged(line);
        return;
    }
    painter.fillRect(line, color);
    if (d_->damaged)
        d_->damaged(line);
}
