// SPDX-License-Identifier: MIT
#pragma once

// An image's solid fills, written straight into its pixels and remembered
// with what has been drawn over each since, so that a number over one fill
// can be written as copies of tiles of its digits drawn on that fill's
// colour. For the layer's own use.

#include "platform/Graphics.h"
#include "platform/qt/drawing/DigitTiles.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QVarLengthArray>

#include <optional>
#include <vector>

class QFont;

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

class FillRecord {
public:
    // Writes `rect` (in logical pixels) of `image`, at `scale` device pixels
    // to one, in `colour`, and remembers the fill.
    void Fill(QImage& image, int scale, const QRect& rect, QRgb colour);
    // Something other than a fill was drawn over `rect`.
    void Inked(const QRect& rect);
    // Writes `text` (digits) into `cell` as copies of its digits' tiles, for
    // `font` in `ink`, where one fill alone lies under the cell and nothing
    // else was drawn there since, and the tiles match `digitWidth`.
    // Returns whether it did; only then is `painter`, which paints on the
    // image, let go of first (writing may detach the image from a copy).
    bool DrawDigits(QImage& image, int scale, const QRect& cell, const String& text, const QFont& font,
        QRgb ink, int digitWidth, std::optional<QPainter>& painter);
    // The font changed: its tiles are of no use.
    void ForgetTiles() { tiles_.clear(); }
    // Another device: nothing of the last one holds.
    void Forget()
    {
        fills_.clear();
        tiles_.clear();
    }

private:
    struct Solid {
        QRect rect;
        QRgb colour;
        QVarLengthArray<QRect, 8> inked;
    };
    // Newest last.
    std::vector<Solid> fills_;
    // One set of tiles per text and background colour.
    std::vector<DigitTiles> tiles_;
};
