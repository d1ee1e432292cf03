// SPDX-License-Identifier: MIT
#include "platform/common/GridAnnouncement.h"

namespace GridReading {

String CellText(const std::vector<TDrawnText>& texts, const GridShape& shape, int row, int column)
{
    String text;
    if (shape.rows <= 0 || shape.columns <= 0 || shape.width <= 0 || shape.height <= 0)
        return text;
    for (const TDrawnText& drawn : texts) {
        const int x = (drawn.Cell.Left + drawn.Cell.Right) / 2;
        const int y = (drawn.Cell.Top + drawn.Cell.Bottom) / 2;
        if (x < 0 || y < 0 || x >= shape.width || y >= shape.height)
            continue;
        if (x * shape.columns / shape.width == column && y * shape.rows / shape.height == row)
            text += (text.empty() ? "" : " ") + drawn.Text;
    }
    return text;
}

std::vector<String> Cells(const std::vector<TDrawnText>& texts, const GridShape& shape)
{
    std::vector<String> cells;
    for (int i = 0; i < shape.rows * shape.columns; ++i)
        cells.push_back(CellText(texts, shape, i / shape.columns, i % shape.columns));
    return cells;
}

String RangeText(const std::vector<String>& cells, const String& between)
{
    const String* first = nullptr;
    const String* last = nullptr;
    for (const String& cell : cells)
        if (!cell.empty()) {
            if (!first)
                first = &cell;
            last = &cell;
        }
    if (!first)
        return String();
    if (first == last)
        return *first;
    return *first + " " + between + " " + *last;
}

bool Announcement::Changed(std::vector<String> cells)
{
    if (cells == told_)
        return false;
    told_ = std::move(cells);
    return true;
}

} // namespace GridReading
