// SPDX-License-Identifier: MIT
#include "platform/common/GridAnnouncement.h"

#include <cstdint>

namespace GridReading {

namespace {

// A shape without cells or without area is caught here, before CellAt and Edge divide by its
// sizes.
bool Empty(const GridShape& shape)
{
    return shape.rows <= 0 || shape.columns <= 0 || shape.width <= 0 || shape.height <= 0;
}

// The first point of part `i` of `count` along `size`: the least whose part,
// point * count / size, is `i`.
int Edge(int i, int count, int size)
{
    // The division rounds up: 3 parts along 10 start at 0, 4 and 7, since point 3 gives 3 * 3 / 10
    // = 0 and point 4 gives 12 / 10 = 1. The product is taken in 64 bits so that it cannot
    // overflow.
    return int((std::int64_t(i) * size + count - 1) / count);
}

} // namespace

int CellAt(const GridShape& shape, int x, int y)
{
    if (Empty(shape) || x < 0 || y < 0 || x >= shape.width || y >= shape.height)
        return -1;
    // The row must be cut to a whole number before it is multiplied by the columns.
    return int(std::int64_t(y) * shape.rows / shape.height) * shape.columns +
        int(std::int64_t(x) * shape.columns / shape.width);
}

CellBox CellRect(const GridShape& shape, int row, int column)
{
    if (Empty(shape))
        return {};
    // Each right or bottom edge is the next cell's left or top one, so no gap or overlap arises.
    return {Edge(column, shape.columns, shape.width), Edge(row, shape.rows, shape.height),
        Edge(column + 1, shape.columns, shape.width), Edge(row + 1, shape.rows, shape.height)};
}

String CellText(const std::vector<TDrawnText>& texts, const GridShape& shape, int row, int column)
{
    String text;
    for (const TDrawnText& drawn : texts) {
        const int x = (drawn.Cell.Left + drawn.Cell.Right) / 2;
        const int y = (drawn.Cell.Top + drawn.Cell.Bottom) / 2;
        // A text across a border counts once, where its middle lies; a middle outside the area
        // gives -1, which matches no cell.
        if (CellAt(shape, x, y) == row * shape.columns + column)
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
    // This compares places, not texts: two cells that both read "5" still give a range.
    if (first == last)
        return *first;
    return *first + " " + between + " " + *last;
}

bool Announcement::Changed(std::vector<String> cells)
{
    // Nothing told yet equals an empty list, so an empty first list is no change.
    if (cells == told_)
        return false;
    told_ = std::move(cells);
    return true;
}

} // namespace GridReading
