// SPDX-License-Identifier: MIT
#pragma once

// Where a top-level window or a message goes on its monitor, the same on
// every toolkit; each toolkit only reads the monitor's bounds and its work
// area (the part without task bars and docks) and moves the window.

#include <vector>

namespace WindowPlacement {

struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Point {
    int left = 0;
    int top = 0;
};

// The top left of an outer frame (title bar and borders included) of
// `width` by `height`: centred on the whole `monitor`, each coordinate
// (monitor size - frame size) div 2 and never before the monitor's edge;
// then moved the least that keeps the frame inside `work`, so that a task
// bar or a dock never covers it. A frame wider or taller than the work area
// keeps its size and starts at the area's left or top edge: the title bar,
// its buttons at the left and the window's top-left corner stay on the
// monitor, and what does not fit overhangs at the right or bottom.
Point Centred(int width, int height, const Area& monitor, const Area& work);

// Which of `monitors` holds the largest part of `window`: its index, or
// `fallback` (the primary one's) where none holds any of it. A message goes
// on the monitor that holds its window.
int MonitorHolding(const std::vector<Area>& monitors, const Area& window, int fallback);

} // namespace WindowPlacement
