// SPDX-License-Identifier: MIT
#include "platform/Canvas.h"

#include "platform/win32/CanvasImpl.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <utility>

void TCanvas::Impl::Attach(HDC target, UINT targetDpi)
{
    dc = target;
    dpi = targetDpi ? targetDpi : DesignDpi;
}

RECT TCanvas::Impl::ToDevice(const TRect& r) const
{
    return RECT {Scaled(r.Left, dpi), Scaled(r.Top, dpi), Scaled(r.Right, dpi), Scaled(r.Bottom, dpi)};
}

void TCanvas::Impl::FillDevice(const RECT& rect, TColor colour)
{
    // The DC's own brush takes a colour without a brush made and deleted
    // for every fill.
    const COLORREF previous = SetDCBrushColor(dc, ToColorRef(colour));
    ::FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
}

void TCanvas::Impl::Changed(const TRect& rect, Texts record, const String& text)
{
    texts.Follow(rect, record, text);
    if (!damaged)
        return;
    RECT drawn = ToDevice(rect);
    // Smoothed ink may reach a pixel past a text cell's sides.
    if (record == Texts::Added)
        InflateRect(&drawn, Scaled(2, dpi), 0);
    damaged(drawn);
}

// Texts are laid out in the font at 96 dpi and drawn in the font at the
// device's scale, each character placed where its 96-dpi place scales to:
// the scaled font's own advances round differently (a 16-pixel digit 10
// wide is 14 wide at 24 pixels, not 15), and right-aligned numbers of
// different lengths would no longer share their right edge.
const TCanvas::Impl::Measurement& TCanvas::Impl::Measured(const String& text)
{
    static HDC measuring = CreateCompatibleDC(nullptr);
    const TFontData font = canvas.Font->Data();
    const bool sameFont = font.Name == measure_.font.Name && font.Height == measure_.font.Height &&
        font.Style == measure_.font.Style && font.Charset == measure_.font.Charset && measure_.height > 0;
    std::wstring wide = Widen(text);
    if (sameFont && wide == measure_.text)
        return measure_;
    const HGDIOBJ previous = SelectObject(measuring, FontFor(font, DesignDpi));
    if (!sameFont) {
        TEXTMETRICW metrics {};
        GetTextMetricsW(measuring, &metrics);
        measure_.height = int(metrics.tmHeight);
        measure_.font = font;
    }
    measure_.ends.assign(wide.size(), 0);
    SIZE size {};
    if (!wide.empty())
        GetTextExtentExPointW(
            measuring, wide.data(), int(wide.size()), 0, nullptr, measure_.ends.data(), &size);
    SelectObject(measuring, previous);
    measure_.width = int(size.cx);
    measure_.text = std::move(wide);
    return measure_;
}

void TCanvas::Impl::Fill(const TRect& rect, TColor colour)
{
    FillDevice(ToDevice(rect), colour);
}

void TCanvas::Impl::Ink(const TRect& rect, TColor colour)
{
    FillDevice(ToDevice(rect), colour);
}

TextExtent TCanvas::Impl::Measure(const String& text)
{
    const Measurement& measured = Measured(text);
    return {measured.width, measured.height};
}

void TCanvas::Impl::DrawText(const TRect& cell, const String& text)
{
    const Measurement& measured = Measured(text);
    const RECT device = ToDevice(cell);
    // Each character's advance on the device: the step between the scaled
    // places where it and the one before it end at 96 dpi.
    std::vector<INT> advances(measured.ends.size());
    int before = device.left;
    for (std::size_t i = 0; i < advances.size(); ++i) {
        const int end = Scaled(cell.Left + measured.ends[i], dpi);
        advances[i] = end - before;
        before = end;
    }
    const HGDIOBJ previousFont = SelectObject(dc, FontFor(canvas.Font->Data(), dpi));
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, ToColorRef(canvas.Font->Color));
    const UINT previousAlign = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutW(dc, device.left, device.top, 0, nullptr, measured.text.data(), UINT(measured.text.size()),
        advances.data());
    SetTextAlign(dc, previousAlign);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}
