// SPDX-License-Identifier: MIT
#include "platform/qt/drawing/GlyphCache.h"

#include "platform/qt/QtConvert.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

bool GlyphCache::Build(TFontData data)
{
    data.Color = clBlack;
    if (builtFrom_ == data)
        return false;
    builtFrom_ = data;
    font_ = ToQFont(data);
    metrics_.emplace(*font_);
    // The glyphs of the digits as Qt's own text layout finds them, with the
    // font engine it already has for this font.
    const QString digits = QStringLiteral("0123456789");
    QTextLayout layout(digits, *font_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    rawFont_ = runs.size() == 1 ? runs.first().rawFont() : QRawFont();
    digitsUsable_ = false;
    digitWidth_ = 0;
    if (!rawFont_.isValid())
        return true;
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(digits);
    if (glyphs.size() != 10)
        return true;
    const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
    digitsUsable_ = true;
    for (int i = 0; i < 10; ++i) {
        glyph_[i] = glyphs[i];
        advance_[i] = advances[i].x();
        digitsUsable_ = digitsUsable_ && glyphs[i] != 0;
    }
    // The shortcut must give what the text layout gives; fonts that kern or
    // round digits differently take the general path.
    qreal sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += advance_[i];
    digitsUsable_ = digitsUsable_ && qRound(sum) == metrics_->horizontalAdvance(digits) &&
        !font_->underline() && !font_->strikeOut();
    const bool equal = std::all_of(std::begin(advance_), std::end(advance_),
        [&](qreal a) { return a == advance_[0] && a == std::floor(a); });
    if (digitsUsable_ && equal)
        digitWidth_ = int(advance_[0]);
    return true;
}

bool GlyphCache::DigitsOnly(const String& text) const
{
    if (!digitsUsable_ || text.empty())
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int GlyphCache::DigitsWidth(const String& text) const
{
    if (digitWidth_)
        return digitWidth_ * int(text.size());
    qreal width = 0;
    for (char c : text)
        width += advance_[c - '0'];
    return qRound(width);
}
