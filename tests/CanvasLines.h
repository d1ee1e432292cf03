// SPDX-License-Identifier: MIT
#pragma once

// The lines of a one-pixel pen that each toolkit's canvas is tested with,
// and where their pixels may lie, worked out from the geometry alone.

#include <algorithm>
#include <cstdlib>

namespace CanvasLines {

struct Line {
    const char* name;
    int fromX, fromY, toX, toY;
};

// Every direction, straight and slanted, shallow and steep; all within the
// 40 by 40 pixels at the surface's top left.
inline constexpr Line All[] = {
    {"Right", 10, 10, 20, 10},
    {"Left", 20, 10, 10, 10},
    {"Down", 10, 10, 10, 20},
    {"Up", 10, 20, 10, 10},
    {"DownRight", 10, 10, 20, 20},
    {"UpLeft", 20, 20, 10, 10},
    {"DownLeft", 20, 10, 10, 20},
    {"UpRight", 10, 20, 20, 10},
    {"Shallow", 5, 10, 35, 17},
    {"Steep", 30, 35, 22, 5},
};
constexpr int Extent = 40;

// The pixels the line covers: one for each step along its longer side.
inline int Pixels(const Line& line)
{
    return std::max(std::abs(line.toX - line.fromX), std::abs(line.toY - line.fromY));
}

// Whether pixel (x, y) may be one of them: on the exact line to half a
// pixel across it, from its start on and short of its end.
inline bool MayCover(const Line& line, int x, int y)
{
    const int dx = line.toX - line.fromX;
    const int dy = line.toY - line.fromY;
    const bool across = std::abs(dx) >= std::abs(dy);
    const double along = across ? double(x - line.fromX) / dx : double(y - line.fromY) / dy;
    const double off = across ? y - (line.fromY + along * dy) : x - (line.fromX + along * dx);
    return along >= 0 && along < 1 && std::abs(off) <= 0.5;
}

} // namespace CanvasLines
