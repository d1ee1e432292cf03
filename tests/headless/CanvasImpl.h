// SPDX-License-Identifier: MIT
#pragma once

// The headless side of TCanvas: a buffer of pixels, one a canvas pixel.
// Texts are measured in a fixed cell a character (its face's average
// advance) and drawn as their record alone, with no glyphs.

#include "platform/Canvas.h"
#include "platform/common/CanvasBase.h"

#include <cstdint>
#include <vector>

struct HeadlessRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct TCanvas::Impl : CanvasBase<TCanvas::Impl, HeadlessRect> {
    using CanvasBase::CanvasBase;

    struct Surface {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
    };
    void Attach(Surface* target) { surface = target; }
    Surface* surface = nullptr;
    bool Attached() const { return surface != nullptr; }
    void FontChanged() {}

    TextExtent Measure(const String& text);
    void Fill(const TRect& rect, TColor colour);
    void DrawText(const TRect&, const String&) {}
    void Ink(const TRect& rect, TColor colour) { Fill(rect, colour); }
    void Changed(const TRect& rect, Texts record, const String& text = String());
};
