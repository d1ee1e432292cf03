// SPDX-License-Identifier: MIT
#pragma once

// The GDI side of TCanvas, shared by the form and the controls that own a
// canvas.

#include "platform/common/CanvasBase.h"
#include "platform/win32/Win32.h"

#include <functional>
#include <string>
#include <vector>

struct TCanvas::Impl : CanvasBase<TCanvas::Impl, RECT> {
    using CanvasBase::CanvasBase;

    // Draws on `dc` from now on, whose pixels are `dpi` dots per inch: the
    // canvas's 96-dpi coordinates, pens and fonts are scaled to it.
    void Attach(HDC dc, UINT dpi);
    void Detach() { Attach(nullptr, DesignDpi); }

    // Each text is measured in the font of the moment (Measured).
    void FontChanged() {}

    HDC dc = nullptr;
    bool Attached() const { return dc != nullptr; }
    UINT dpi = DesignDpi;

    // A text's place in 96-dpi pixels, measured in the font at 96 dpi: the
    // width of every leading part (where each character ends), and the
    // height of the text cell. Kept for the last text, which DrawPrime
    // measures and then draws.
    struct Measurement {
        TFontData font;
        std::wstring text;
        std::vector<int> ends;
        int width = 0;
        int height = 0;
    };
    const Measurement& Measured(const String& text);

    // What the canvas's drawing calls ask of the device (CanvasBase.h).
    TextExtent Measure(const String& text);
    void Fill(const TRect& rect, TColor colour);
    void DrawText(const TRect& cell, const String& text);
    void Ink(const TRect& rect, TColor colour);
    void Changed(const TRect& rect, Texts record, const String& text = String());

    RECT ToDevice(const TRect& rect) const;
    void FillDevice(const RECT& rect, TColor colour);
private:
    Measurement measure_;
};
