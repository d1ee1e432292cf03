// SPDX-License-Identifier: MIT
// The pixels of a drawing area on Win32: the device context its canvas
// draws on, a DIB section kept by the area.
#include "tests/portable/SurfacePixels.h"

#include "platform/win32/CanvasImpl.h"

std::uint32_t PixelAt(TPaintBox& box, int x, int y)
{
    const TCanvas::Impl& surface = box.Canvas->Internals();
    const int dpi = int(surface.dpi);
    const auto middle = [dpi](int at) { return (2 * at + 1) * dpi / (2 * DesignDpi); };
    const COLORREF pixel = GetPixel(surface.dc, middle(x), middle(y)); // 0x00BBGGRR
    return (std::uint32_t(GetRValue(pixel)) << 16) | (std::uint32_t(GetGValue(pixel)) << 8) | GetBValue(pixel);
}
