// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <functional>
#include <memory>
#include <vector>

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
inline TRect Rect(int left, int top, int right, int bottom)
{
    return TRect {left, top, right, bottom};
}

// A text on a surface: where its text cell lies, and what it says.
struct TDrawnText {
    TRect Cell;
    String Text;
};

// A drawing surface. Rectangles exclude their right and bottom edges, lines
// their end point, as on the desktop this program was designed for.
class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush* const Brush;
    TPen* const Pen;
    TFont* const Font;

    void FillRect(const TRect& rect);
    int TextWidth(const String& text);
    // Draws text with the top-left corner of its text cell at (x, y); with a
    // clear brush the background shows through between the glyphs.
    void TextOut(int x, int y, const String& text);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    // The texts drawn on the surface that are still there, in drawing order:
    // a fill takes away those it covers. Kept only where a control asks for
    // it (a grid area that assistive technology reads as a table).
    std::vector<TDrawnText> DrawnTexts() const;

    // For the controls of this layer only.
    struct Impl;
    Impl& Internals() { return *d_; }

private:
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TFont> font_;
    std::unique_ptr<Impl> d_;
};
