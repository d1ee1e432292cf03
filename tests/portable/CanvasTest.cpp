// SPDX-License-Identifier: MIT
// The drawing surface's promises, the same on either toolkit and read back
// from the pixels the grid area shows: rectangles leave out their right and
// bottom edges, lines their end point whichever way they run, a text cell
// of a solid brush is filled, and a fill forgets only the texts it paints
// over.
#include "tests/CanvasLines.h"
#include "tests/portable/ListingSuite.h"
#include "tests/portable/SurfacePixels.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Found by the line's namespace, so that a failing case is named.
namespace CanvasLines {
void PrintTo(const Line& line, std::ostream* out)
{
    *out << line.name;
}
} // namespace CanvasLines

namespace {

constexpr std::uint32_t White = 0xffffff;
constexpr std::uint32_t Black = 0;

class CanvasContract : public ListingSuite {
protected:
    static TCanvas* Canvas() { return form_->PaintBox1->Canvas; }
    static void Clear()
    {
        Canvas()->Brush->Style = bsSolid;
        Canvas()->Brush->Color = RGB(255, 255, 255);
        Canvas()->FillRect(Rect(0, 0, 800, 500));
    }
    static std::uint32_t Pixel(int x, int y) { return PixelAt(*form_->PaintBox1, x, y); }
    static std::vector<std::uint32_t> Area(int width, int height)
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
    static void GridFont()
    {
        Canvas()->Font->Assign(TFontData {"Courier New", 16, {}, ANSI_CHARSET, clWindowText});
    }
};

TEST_F(CanvasContract, FillRectLeavesOutRightAndBottom)
{
    Clear();
    Canvas()->Brush->Color = RGB(1, 2, 3);
    Canvas()->FillRect(Rect(10, 20, 30, 25));
    EXPECT_EQ(Pixel(10, 20), 0x010203u);
    EXPECT_EQ(Pixel(29, 24), 0x010203u);
    EXPECT_EQ(Pixel(30, 24), White);
    EXPECT_EQ(Pixel(29, 25), White);
    EXPECT_EQ(Pixel(9, 20), White);
    EXPECT_EQ(Pixel(10, 19), White);
}

TEST_F(CanvasContract, TextCellOfASolidBrushIsFilled)
{
    Clear();
    GridFont();
    Canvas()->Brush->Style = bsSolid;
    Canvas()->Brush->Color = RGB(0, 200, 0);
    Canvas()->TextOut(0, 0, "1");
    EXPECT_EQ(Pixel(0, 0), 0x00c800u);
}

class LineOf : public CanvasContract, public testing::WithParamInterface<CanvasLines::Line> { };

// One pixel for each step along the longer side, the start's included and
// the end's left out, whichever way the line runs.
TEST_P(LineOf, LeavesOutItsEndPoint)
{
    const CanvasLines::Line& line = GetParam();
    Clear();
    Canvas()->Pen->Color = RGB(0, 0, 0);
    Canvas()->Pen->Width = 1;
    Canvas()->MoveTo(line.fromX, line.fromY);
    Canvas()->LineTo(line.toX, line.toY);
    int black = 0;
    for (int y = 0; y < CanvasLines::Extent; ++y)
        for (int x = 0; x < CanvasLines::Extent; ++x)
            if (Pixel(x, y) == Black) {
                ++black;
                EXPECT_TRUE(CanvasLines::MayCover(line, x, y)) << "ink at " << x << "," << y;
            }
    EXPECT_EQ(black, CanvasLines::Pixels(line));
    EXPECT_EQ(Pixel(line.fromX, line.fromY), Black);
    EXPECT_EQ(Pixel(line.toX, line.toY), White);
}

INSTANTIATE_TEST_SUITE_P(Directions, LineOf, testing::ValuesIn(CanvasLines::All),
    [](const testing::TestParamInfo<CanvasLines::Line>& row) { return std::string(row.param.name); });

struct Fill {
    const char* name;
    TBrushStyle style;
    bool kept;
};

void PrintTo(const Fill& fill, std::ostream* out)
{
    *out << fill.name;
}

const Fill Fills[] = {
    {"ClearBrush_PaintsAndForgetsNothing", bsClear, true},
    {"SolidBrush_PaintsTheTextOver", bsSolid, false},
};

class FillWith : public CanvasContract, public testing::WithParamInterface<Fill> { };

// A fill with a clear brush paints nothing, so the record of what the
// surface shows keeps the text under it; a solid one paints it over.
TEST_P(FillWith, ForgetsOnlyTheTextsItPaintsOver)
{
    const Fill& fill = GetParam();
    Clear();
    GridFont();
    Canvas()->Brush->Style = bsClear;
    Canvas()->TextOut(13, 7, "42");
    const std::vector<std::uint32_t> before = Area(100, 40);
    ASSERT_EQ(Canvas()->DrawnTexts().size(), 1u);

    Canvas()->Brush->Style = fill.style;
    Canvas()->Brush->Color = RGB(0, 200, 0);
    Canvas()->FillRect(Rect(0, 0, 100, 40));
    const std::vector<TDrawnText> texts = Canvas()->DrawnTexts();
    EXPECT_EQ(Area(100, 40) == before, fill.kept);
    ASSERT_EQ(texts.size(), fill.kept ? 1u : 0u);
    if (fill.kept) {
        EXPECT_EQ(texts[0].Text, "42");
        EXPECT_EQ(texts[0].Cell.Left, 13);
        EXPECT_EQ(texts[0].Cell.Top, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Brushes, FillWith, testing::ValuesIn(Fills),
    [](const testing::TestParamInfo<Fill>& row) { return std::string(row.param.name); });

} // namespace
