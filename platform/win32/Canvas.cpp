// SPDX-License-Identifier: MIT
#include "platform/Canvas.h"

#include "platform/LineRuns.h"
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

void TCanvas::Impl::Changed(const TRect& rect, const RECT& drawn, Texts record, const String& text)
{
    texts.Follow(rect, record, text);
    if (damaged)
        damaged(drawn);
}

// Texts are laid out in the font at 96 dpi and drawn in the font at the
// device's scale, each character placed where its 96-dpi place scales to:
// the scaled font's own advances round differently (a 16-pixel digit 10
// wide is 14 wide at 24 pixels, not 15), and right-aligned numbers of
// different lengths would no longer share their right edge.
const TCanvas::Impl::Measure& TCanvas::Impl::Measured(const String& text)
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

void TCanvas::FillRect(const TRect& rect)
{
    // A clear brush paints nothing, so nothing drawn there is gone.
    if (Brush->Style == bsClear || !d_->Ready() || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    const RECT device = d_->ToDevice(rect);
    d_->FillDevice(device, Brush->Color);
    d_->Changed(rect, device, Impl::Texts::Covered);
}

int TCanvas::TextWidth(const String& text)
{
    return d_->Measured(text).width;
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    if (!d_->Ready())
        return;
    const Impl::Measure& measure = d_->Measured(text);
    const TRect cell = Rect(x, y, x + measure.width, y + measure.height);
    const RECT device = d_->ToDevice(cell);
    const UINT dpi = d_->dpi;
    HDC dc = d_->dc;
    if (Brush->Style == bsSolid)
        d_->FillDevice(device, Brush->Color);
    // Each character's advance on the device: the step between the scaled
    // places where it and the one before it end at 96 dpi.
    std::vector<INT> advances(measure.ends.size());
    int before = device.left;
    for (std::size_t i = 0; i < advances.size(); ++i) {
        const int end = Scaled(x + measure.ends[i], dpi);
        advances[i] = end - before;
        before = end;
    }
    const HGDIOBJ previousFont = SelectObject(dc, FontFor(Font->Data(), dpi));
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, ToColorRef(Font->Color));
    const UINT previousAlign = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutW(dc, device.left, device.top, 0, nullptr, measure.text.data(), UINT(measure.text.size()),
        advances.data());
    SetTextAlign(dc, previousAlign);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
    // Smoothed ink may reach a pixel past the text cell's sides.
    RECT drawn = device;
    InflateRect(&drawn, Scaled(2, dpi), 0);
    d_->Changed(cell, drawn, Impl::Texts::Added, text);
}

void TCanvas::MoveTo(int x, int y)
{
    d_->penX = x;
    d_->penY = y;
}

void TCanvas::LineTo(int x, int y)
{
    const int fromX = std::exchange(d_->penX, x);
    const int fromY = std::exchange(d_->penY, y);
    if (!d_->Ready() || (fromX == x && fromY == y))
        return;
    // As rectangles, which scale to whole device pixels.
    const TRect line = ForEachLineRun(fromX, fromY, x, y, std::max(1, int(Pen->Width)),
        [this](const TRect& run) { d_->FillDevice(d_->ToDevice(run), Pen->Color); });
    d_->Changed(line, d_->ToDevice(line), Impl::Texts::Kept);
}
