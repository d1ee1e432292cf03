// SPDX-License-Identifier: MIT
#pragma once

// What a canvas knows of its font, rebuilt when the font changes: Qt's font
// and metrics, and the glyphs and advances of the ten digits, looked up once
// a font, since numbers are drawn by far the most. For the layer's own use.

#include "platform/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>

#include <optional>

class GlyphCache {
public:
    // Takes the font to `data` (its colour plays no part); returns whether
    // it changed.
    bool Build(TFontData data);

    const QFont& Font() const { return *font_; }
    const QFontMetrics& Metrics() const { return *metrics_; }
    const QRawFont& RawFont() const { return rawFont_; }

    // Whether `text` is digits alone, drawn from the digits' glyphs.
    bool DigitsOnly(const String& text) const;
    quint32 Glyph(int digit) const { return glyph_[digit]; }
    qreal Advance(int digit) const { return advance_[digit]; }
    // The advance of every digit, where they are all whole and equal; else 0.
    int DigitWidth() const { return digitWidth_; }
    // The width of a text of digits (DigitsOnly).
    int DigitsWidth(const String& text) const;

private:
    std::optional<TFontData> builtFrom_;
    std::optional<QFont> font_;
    std::optional<QFontMetrics> metrics_;
    QRawFont rawFont_;
    bool digitsUsable_ = false;
    quint32 glyph_[10] = {};
    qreal advance_[10] = {};
    int digitWidth_ = 0;
};
