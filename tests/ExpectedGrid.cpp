// SPDX-License-Identifier: MIT
#include "tests/ExpectedGrid.h"

#include "platform/Graphics.h"
#include "platform/qt/QtConvert.h"

#include <QPainter>
#include <QString>

namespace ExpectedGrid {

namespace {
// Paints a reference grid: Image makes the picture, and Paint fills the bands and then draws each
// number at the rectangle that Cell gives.
constexpr int RightMargin = 5;
}

QRect Cell(int index)
{
    // Index 10 is column 2 of row 1, so its rectangle starts at (200, 20).
    return QRect(index % Columns * CellWidth, index / Columns * CellHeight, CellWidth, CellHeight);
}

QFont Font()
{
    return ToQFont(TFontData {"Courier New", 16, {}, ANSI_CHARSET, clWindowText});
}

void Paint(QPainter& painter, const QFont& font, const std::vector<std::uint32_t>& numbers, const QColor& ink)
{
    for (int row = 0; row < Rows; ++row)
        painter.fillRect(0, row * CellHeight, Width, CellHeight, QColor(BandAt(row * CellHeight)));
    painter.setFont(font);
    painter.setPen(ink);
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const QString text = QString::number(numbers[i]);
        const QRect cell = Cell(int(i));
        // QRect::right() is one short of the true edge, hence the 1: in cell 0 a text 30 wide
        // starts at 100 - 5 - 30 = 65. drawText takes the baseline, hence the ascent.
        painter.drawText(QPoint(cell.right() + 1 - RightMargin - metrics.horizontalAdvance(text),
                             cell.top() + metrics.ascent()),
            text);
    }
}

QImage Image(const std::vector<std::uint32_t>& numbers, qreal ratio)
{
    QImage image(QSize(Width, Height) * ratio, QImage::Format_RGB32);
    // At ratio 2 the image has 1600 by 1000 pixels, while Paint still works in 800 by 500.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    Paint(painter, Font(), numbers);
    return image;
}

} // namespace ExpectedGrid
