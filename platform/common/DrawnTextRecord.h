// SPDX-License-Identifier: MIT
#pragma once

// The record of the texts a canvas has drawn that are still on its surface,
// the same on either toolkit: a fill takes away the texts it covers, a text
// drawn adds itself. Kept only for a surface that asks for it (a grid area
// that assistive technology reads as a table); otherwise it stays empty.
// For the form library's own sources only.

#include "platform/Canvas.h"

#include <algorithm>
#include <vector>

class DrawnTextRecord {
public:
    // What a drawing call did to the texts under the rectangle it changed.
    enum class Change { Kept, Covered, Added };

    void Keep(bool keep)
    {
        keep_ = keep;
        if (!keep)
            texts_.clear();
    }
    bool Kept() const { return keep_; }

    void Follow(const TRect& rect, Change change, const String& text = String())
    {
        if (!keep_)
            return;
        if (change == Change::Covered)
            std::erase_if(texts_, [&](const TDrawnText& drawn) { return Overlap(drawn.Cell, rect); });
        if (change == Change::Added)
            texts_.push_back(TDrawnText {rect, text});
    }
    // The surface is gone, and what was drawn on it with it.
    void Clear() { texts_.clear(); }

    const std::vector<TDrawnText>& Texts() const { return texts_; }

private:
    static bool Overlap(const TRect& a, const TRect& b)
    {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    }

    bool keep_ = false;
    std::vector<TDrawnText> texts_;
};
