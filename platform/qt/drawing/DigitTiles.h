// SPDX-License-Identifier: MIT
#pragma once

// Numbers drawn as copies of pictures of their digits, for the canvas.

#include <QFont>
#include <QRgb>

#include <vector>

// The ten digits as Qt draws them in one font and colour on one background
// colour, at one device pixel ratio: each a tile of the digit's advance by
// the text cell's height, in device pixels. A number drawn from these tiles
// has the pixels that Qt's own drawText gives it on that background.
class DigitTiles {
public:
    // Renders the digits and checks that the tiles can stand in for Qt's
    // text drawing: that "0123456789" drawn at once gives the same pixels
    // as the digits drawn one by one, and that each digit keeps its ink
    // inside its own advance and the text cell. False where they cannot
    // (a font that kerns digits or overhangs, a fractional scale).
    bool Build(const QFont& font, qreal ratio, QRgb ink, QRgb background);

    bool Matches(QRgb ink, QRgb background) const { return ink_ == ink && background_ == background; }
    // Width and height of a tile in device pixels.
    int Advance() const { return advance_; }
    int Height() const { return height_; }
    // The rows that hold ink in some digit; the others are all background.
    int FirstInkRow() const { return firstInk_; }
    int EndInkRow() const { return endInk_; }
    // Row `row` of the tile of `digit`: Advance() pixels.
    const quint32* Row(int digit, int row) const
    {
        return pixels_.data() + (digit * height_ + row) * advance_;
    }

private:
    int advance_ = 0;
    int height_ = 0;
    int firstInk_ = 0;
    int endInk_ = 0;
    QRgb ink_ = 0;
    QRgb background_ = 0;
    std::vector<quint32> pixels_;
};
