// SPDX-License-Identifier: MIT
#pragma once

// Reads back what a drawing area shows, from behind the interface: one
// reader a toolkit (SurfacePixelsQt.cpp, SurfacePixelsGdi.cpp).

#include "platform/PaintBox.h"

#include <cstdint>

// The colour, as 0xRRGGBB, at the middle of the layout pixel (x, y) of what
// `box` shows now, at the surface's own scale.
std::uint32_t PixelAt(TPaintBox& box, int x, int y);
