// SPDX-License-Identifier: MIT
#pragma once

// The grid area as assistive technology sees it (MSAA): a table whose cells
// read the texts drawn in them now. Its name is the area's window text,
// which holds the control's accessible name.

#include "platform/win32/Win32.h"

#include "platform/common/GridAnnouncement.h"

#include <vector>

// What a grid area shows now: rows by columns equal cells over the area of
// width by height 96-dpi pixels, and the texts drawn on it.
struct GridContent {
    int rows = 0;
    int columns = 0;
    int width = 0;
    int height = 0;
    std::vector<TDrawnText> texts;
    // The word read between the first and last number of the range.
    String rangeWord;
    // What assistive technology was last told of this area.
    GridReading::Announcement* announcement = nullptr;
    GridReading::GridShape Shape() const { return {rows, columns, width, height}; }
};
// Defined with the grid area: whether `area` is still a grid area, and if so
// what it holds.
bool GridContentOf(HWND area, GridContent& content);

// The answer to WM_GETOBJECT for OBJID_CLIENT of a grid area.
LRESULT GridAccessibleObject(HWND area, WPARAM wParam);

// Tells assistive technology, once for each batch, that the grid shows
// other texts: its cells and its description, the range shown.
void NotifyGridChanged(HWND area);
