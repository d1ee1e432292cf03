// SPDX-License-Identifier: MIT
#pragma once

// What the grid should look like, painted the plain way with QPainter from
// numbers the caller knows (an oracle's primes): the tests compare the
// program's pixels with it, and the benchmark times the program's drawing
// beside it.

#include <QColor>
#include <QFont>
#include <QImage>

#include <cstdint>
#include <vector>

class QPainter;

namespace ExpectedGrid {

// The two band colours (tests/bands.txt, through the build), the first
// row's first.
inline constexpr QRgb EvenBand = qRgb(PRIEM_EVEN_BAND);
inline constexpr QRgb OddBand = qRgb(PRIEM_ODD_BAND);

inline constexpr int Columns = 8, Rows = 25, CellWidth = 100, CellHeight = 20;
inline constexpr int Width = Columns * CellWidth, Height = Rows * CellHeight;

// The band colour of the grid's pixel row y.
constexpr QRgb BandAt(int y)
{
    return (y / CellHeight) % 2 == 0 ? EvenBand : OddBand;
}

// Cell `index`: column index % 8 of row index / 8.
QRect Cell(int index);

// The numbers' font, as the window's description names it.
QFont Font();

// Paints the 25 bands and `numbers` into the cells from 0 on, each right
// aligned 5 pixels inside its cell, with the painter's origin at the grid's
// top left.
void Paint(QPainter& painter, const QFont& font, const std::vector<std::uint32_t>& numbers,
    const QColor& ink = Qt::black);

// The whole grid so painted, in the numbers' font, at `ratio` device pixels
// to a logical one.
QImage Image(const std::vector<std::uint32_t>& numbers, qreal ratio = 1);

} // namespace ExpectedGrid
