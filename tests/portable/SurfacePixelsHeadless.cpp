// SPDX-License-Identifier: MIT
// The pixels of a drawing area on the headless toolkit: its buffer.
#include "tests/portable/SurfacePixels.h"

#include "tests/headless/Headless.h"

std::uint32_t PixelAt(TPaintBox& box, int x, int y)
{
    return Headless::PixelAt(box, x, y);
}
