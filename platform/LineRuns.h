// SPDX-License-Identifier: MIT
#pragma once

// Which pixels a line of the canvas covers, the same on either toolkit.

#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>

// The least rectangle that holds both.
inline TRect Union(const TRect& a, const TRect& b)
{
    return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
        std::max(a.Bottom, b.Bottom));
}

// Calls `paint` with the pixels of the line from (fromX, fromY) to (toX,
// toY) in a pen `width` pixels wide: one pixel for each step along the
// line's longer side, from the start up to, not including, the end point,
// each the nearest to the exact line and widened across the line, down for
// a line that runs more across than down, to the right for one that runs
// more down. Pixels that share a row (or column) come as one rectangle, so
// that a straight line is a single fill. Returns the rectangle that holds
// them all.
template <class Paint> TRect ForEachLineRun(int fromX, int fromY, int toX, int toY, int width, Paint paint)
{
    const int dx = toX - fromX;
    const int dy = toY - fromY;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return TRect {};
    const bool across = std::abs(dx) >= std::abs(dy);
    // The nearest pixel to the exact point, a half rounded away from the start.
    const auto nearest = [steps](int delta, int step) {
        const long long twice = 2LL * delta * step;
        return int((twice + (twice < 0 ? -steps : steps)) / (2LL * steps));
    };
    TRect run;
    TRect all = Rect(fromX, fromY, fromX, fromY);
    bool open = false;
    for (int step = 0; step < steps; ++step) {
        const int x = fromX + nearest(dx, step);
        const int y = fromY + nearest(dy, step);
        const TRect pixel = across ? Rect(x, y, x + 1, y + width) : Rect(x, y, x + width, y + 1);
        const bool sameRun = open && (across ? pixel.Top == run.Top : pixel.Left == run.Left);
        all = Union(all, pixel);
        if (sameRun) {
            run = Union(run, pixel);
            continue;
        }
        if (open)
            paint(run);
        run = pixel;
        open = true;
    }
    paint(run);
    return all;
}
