// SPDX-License-Identifier: MIT
#include "platform/qt/drawing/DigitTiles.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Room around the text cell, in logical pixels, in which nothing may be drawn.
constexpr int Margin = 4;

QImage Blank(QSize pixels, qreal ratio, QRgb background)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    return image;
}

} // namespace

bool DigitTiles::Build(const QFont& font, qreal ratio, QRgb ink, QRgb background)
{
    pixels_.clear();
    advance_ = height_ = 0;
    // Set before any return, so a set that failed still matches its colours: FillRecord keeps it,
    // sees an advance of 0 and draws as text without building again.
    ink_ = ink;
    background_ = background;
    if (ratio != std::floor(ratio) || ratio < 1)
        return false;
    const int scale = int(ratio);
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(QLatin1Char('0'));
    // Tiles are cut at one common width, so a font whose digits differ in width is turned away.
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) != advance)
            return false;
    const QString digits = QStringLiteral("0123456789");
    if (metrics.horizontalAdvance(digits) != 10 * advance)
        return false;
    const int height = metrics.height();
    // With an advance of 7, a height of 15 and a scale of 2, the picture is 78 by 23 logical
    // pixels, or 156 by 46 device pixels. The margin is there to catch ink that leaves the text
    // cell.
    const QSize logical(10 * advance + 2 * Margin, height + 2 * Margin);
    const QSize pixels = logical * scale;
    const QPoint origin(Margin, Margin + metrics.ascent());

    // The painter ends with each call, before the picture is compared or read.
    auto draw = [&](QImage& image, const QString& text, int x) {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(ink));
        painter.drawText(origin + QPoint(x, 0), text);
    };
    QImage together = Blank(pixels, ratio, background);
    draw(together, digits, 0);
    QImage apart = Blank(pixels, ratio, background);
    for (int d = 0; d < 10; ++d) {
        QImage alone = Blank(pixels, ratio, background);
        draw(alone, QString(QChar(u'0' + d)), d * advance);
        // The digit's ink stays in its own box of the text cell.
        const QRect box(QPoint(Margin + d * advance, Margin) * scale, QSize(advance, height) * scale);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (!box.contains(x, y) && alone.pixel(x, y) != background)
                    return false;
        draw(apart, QString(QChar(u'0' + d)), d * advance);
    }
    // A difference means neighbouring digits affect each other's pixels, so tiles set side by side
    // would not match a number drawn whole.
    if (together != apart)
        return false;

    // From here on sizes are in device pixels. They stay 0 until every check has passed, which is
    // how callers know a failed set.
    advance_ = advance * scale;
    height_ = height * scale;
    pixels_.resize(std::size_t(10 * advance_ * height_));
    for (int d = 0; d < 10; ++d)
        for (int row = 0; row < height_; ++row) {
            const auto* line = reinterpret_cast<const quint32*>(together.constScanLine(Margin * scale + row));
            // Tiles lie one after another, each row by row, as Row() expects: row r of digit 3
            // starts at (3 * 30 + r) * 14.
            std::copy_n(line + (Margin * scale + d * advance_), advance_,
                pixels_.begin() + (d * height_ + row) * advance_);
        }
    const quint32 plain = 0xff000000u | background;
    // Starts as an empty range, so digits without ink leave no rows to copy. Ink in rows 3 to 12
    // gives 3 and 13, the end left out.
    firstInk_ = height_;
    endInk_ = 0;
    for (int row = 0; row < height_; ++row)
        for (int d = 0; d < 10; ++d)
            if (std::any_of(Row(d, row), Row(d, row) + advance_, [&](quint32 p) { return p != plain; })) {
                firstInk_ = std::min(firstInk_, row);
                endInk_ = row + 1;
            }
    return true;
}
