// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The grid of Form1->PaintBox1: 25 bands, one a row, and 8 columns of
// 100 by 20 pixel cells; cell `index` is column index % 8 of row index / 8.
constexpr int GridColumns = 8;
constexpr int GridRows = 25;
constexpr int CellWidth = 100;
constexpr int CellHeight = 20;

// Paints the 25 bands over the whole grid area.
void ClearGrid();

// Writes `value` into cell `index`, right-aligned 5 pixels inside the cell's
// right border, over the band.
void DrawPrime(std::uint32_t value, std::uint8_t index);
