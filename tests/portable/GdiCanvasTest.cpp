// SPDX-License-Identifier: MIT
// The drawing surface's promises on the Win32 side, read back from the grid
// area's kept picture: a line leaves out its end point whichever way it
// runs, and a fill with a clear brush paints nothing and forgets nothing.
#include "Application.h"
#include "CanvasImpl.h"
#include "CanvasLines.h"
#include "ListingSuite.h"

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

// As the system reads them back (0x00BBGGRR).
constexpr COLORREF White = 0xffffff;
constexpr COLORREF Black = 0;

class GdiCanvas : public ListingSuite {
protected:
    static TCanvas* Canvas() { return form_->PaintBox1->Canvas; }
    static void Clear()
    {
        Canvas()->Brush->Style = bsSolid;
        Canvas()->Brush->Color = RGB(255, 255, 255);
        Canvas()->FillRect(Rect(0, 0, 800, 500));
    }
    // The colour at the middle of the 96-dpi pixel (x, y), at the surface's
    // own scale.
    static COLORREF Pixel(int x, int y)
    {
        const TCanvas::Impl& surface = Canvas()->Internals();
        const int dpi = int(surface.dpi);
        const auto middle = [&](int at) { return (2 * at + 1) * dpi / (2 * DesignDpi); };
        return GetPixel(surface.dc, middle(x), middle(y));
    }
    static std::vector<COLORREF> Area(int width, int height)
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
};

class LineOf : public GdiCanvas, public testing::WithParamInterface<CanvasLines::Line> { };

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

class FillWith : public GdiCanvas, public testing::WithParamInterface<Fill> { };

TEST_P(FillWith, ForgetsOnlyTheTextsItPaintsOver)
{
    const Fill& fill = GetParam();
    Clear();
    Canvas()->Font->Name = "Courier New";
    Canvas()->Font->Height = 16;
    Canvas()->Font->Color = clBlack;
    Canvas()->Brush->Style = bsClear;
    Canvas()->TextOut(13, 7, "42");
    const std::vector<COLORREF> before = Area(100, 40);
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
