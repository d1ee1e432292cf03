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
    int penX = 0;
    int penY = 0;

    // A text's place in 96-dpi pixels, measured in the font at 96 dpi: the
    // width of every leading part (where each character ends), and the
    // height of the text cell. Kept for the last text, which DrawPrime
    // measures and then draws.
    struct Measure {
        TFontData font;
        std::wstring text;
        std::vector<int> ends;
        int width = 0;
        int height = 0;
    };
    const Measure& Measured(const String& text);

    RECT ToDevice(const TRect& rect) const;
    void FillDevice(const RECT& rect, TColor colour);
    // The ending of every drawing call: the record of texts follows what
    // the call did to `rect`, and whoever shows the device hears of `drawn`.
    using Texts = DrawnTextRecord::Change;
    void Changed(const TRect& rect, const RECT& drawn, Texts record, const String& text = String());

private:
    Measure measure_;
};
