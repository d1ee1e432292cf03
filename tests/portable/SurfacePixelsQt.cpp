// SPDX-License-Identifier: MIT
// The pixels of a drawing area on Qt: its surface, a QImage.
#include "tests/portable/SurfacePixels.h"

#include "platform/qt/PaintBoxWidget.h"
#include "platform/qt/QtWidget.h"

std::uint32_t PixelAt(TPaintBox& box, int x, int y)
{
    const QImage& surface = static_cast<PaintBoxWidget*>(QtWidget(&box))->Surface();
    const qreal ratio = surface.devicePixelRatio();
    const auto middle = [ratio](int at) { return int((at + 0.5) * ratio); };
    return surface.pixel(middle(x), middle(y)) & 0xffffffu;
}
