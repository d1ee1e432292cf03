// SPDX-License-Identifier: MIT
#pragma once

// How a grid area is read out to assistive technology, the same on every
// toolkit: the text of each cell, the range a batch shows, and when a
// change is worth telling. Each toolkit only sends what this decides.

#include "platform/Canvas.h"

#include <vector>

namespace GridReading {

// A grid of rows by columns equal cells over an area of width by height, in
// the units of the drawn texts' cells.
struct GridShape {
    int rows = 0;
    int columns = 0;
    int width = 0;
    int height = 0;
};

// The cell (row * columns + column) that holds the point x, y of the area;
// -1 outside it. A point's column is x * columns / width, its row likewise.
int CellAt(const GridShape& shape, int x, int y);

// The rectangle of the cell at row, column: the points CellAt gives it, its
// left and top edges included, its right and bottom ones not. The cells
// tile the area, whatever its size.
struct CellBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
CellBox CellRect(const GridShape& shape, int row, int column);

// The texts drawn in the cell at row, column (from 0): those whose text
// cell has its middle in it, in drawing order, a space between them.
String CellText(const std::vector<TDrawnText>& texts, const GridShape& shape, int row, int column);
// Every cell's text, in reading order.
std::vector<String> Cells(const std::vector<TDrawnText>& texts, const GridShape& shape);
// What a screen reader says of the cells: the first and the last number
// shown with `between` in the middle ("2 tot 1223"), a single number alone,
// nothing for an empty grid.
String RangeText(const std::vector<String>& cells, const String& between);

// Tells once per change of what the cells read: a repaint that draws the
// same batch again tells nothing.
class Announcement {
public:
    // Whether `cells` differ from what was last told; if so they are told now.
    bool Changed(std::vector<String> cells);
    const std::vector<String>& Told() const { return told_; }

private:
    std::vector<String> told_;
};

} // namespace GridReading
