// SPDX-License-Identifier: MIT
#pragma once

// The fonts of the Win32 side, one GDI font per description and scale.

#include "platform/win32/Win32.h"

// The font for `font` at `dpi`, made once and kept for the life of the
// program: the caller selects it or hands it to a control, never deletes it.
// Its colour plays no part.
HFONT FontFor(const TFontData& font, UINT dpi);
