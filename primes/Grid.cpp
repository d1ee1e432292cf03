// SPDX-License-Identifier: MIT
#include "primes/Grid.h"

#include "platform/Colours.h"
#include "platform/SysUtils.h"
#include "primes/ListingForm.h"

#include <algorithm>

namespace {
constexpr TColor EvenBand = RGB(240, 240, 224);
constexpr TColor OddBand = RGB(255, 255, 224);
constexpr int RightMargin = 5;
} // namespace

// The bands are light whatever the desktop's colour scheme: the window-text
// colour of a dark scheme would vanish on them, so the numbers are black
// then.
static TColor NumberColor()
{
    const TColor text = ColorToRGB(clWindowText);
    const double contrast = std::min(ContrastRatio(text, EvenBand), ContrastRatio(text, OddBand));
    return contrast >= BodyTextContrast ? text : clBlack;
}

void ClearGrid()
{
    TCanvas* canvas = Form1->PaintBox1->Canvas;
    const int width = Form1->PaintBox1->Width;
    canvas->Font->Color = NumberColor();
    canvas->Brush->Style = bsSolid;
    for (int row = 0; row < GridRows; ++row) {
        canvas->Brush->Color = row % 2 == 0 ? EvenBand : OddBand;
        canvas->FillRect(Rect(0, row * CellHeight, width, row * CellHeight + CellHeight));
    }
}

void DrawPrime(std::uint32_t value, std::uint8_t index)
{
    TCanvas* canvas = Form1->PaintBox1->Canvas;
    const int column = index % GridColumns;
    const int row = index / GridColumns;
    const String text = IntToStr(value);
    canvas->Brush->Style = bsClear;
    const int width = canvas->TextWidth(text);
    canvas->TextOut((column + 1) * CellWidth - width - RightMargin, row * CellHeight, text);
}
