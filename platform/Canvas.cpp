// SPDX-License-Identifier: MIT
// What a canvas does the same way on either toolkit. Each toolkit's
// CanvasImpl.h defines TCanvas::Impl, which keeps a DrawnTextRecord `texts`
// and hears of a change of font through FontChanged(); the toolkit's build
// names that header (PRIEM_CANVAS_IMPL).
#include "platform/Canvas.h"

#include "platform/LineRuns.h"

#include PRIEM_CANVAS_IMPL

#include <algorithm>
#include <utility>

TCanvas::TCanvas()
    : Brush(new TBrush)
    , Pen(new TPen)
    , Font(new TFont)
    , brush_(Brush)
    , pen_(Pen)
    , font_(Font)
    , d_(std::make_unique<Impl>(*this))
{
    Font->SetOnChange([this] { d_->FontChanged(); });
}

TCanvas::~TCanvas() = default;

void TCanvas::FillRect(const TRect& rect)
{
    // A clear brush paints nothing, so nothing drawn there is gone.
    if (Brush->Style == bsClear || rect.Right <= rect.Left || rect.Bottom <= rect.Top || !d_->Ready())
        return;
    d_->Fill(rect, Brush->Color);
    d_->Changed(rect, Impl::Texts::Covered);
}

int TCanvas::TextWidth(const String& text)
{
    return d_->Measure(text).width;
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    if (!d_->Ready())
        return;
    const TextExtent extent = d_->Measure(text);
    const TRect cell = Rect(x, y, x + extent.width, y + extent.height);
    if (Brush->Style == bsSolid)
        d_->Fill(cell, Brush->Color);
    d_->DrawText(cell, text);
    d_->Changed(cell, Impl::Texts::Added, text);
}

void TCanvas::MoveTo(int x, int y)
{
    d_->penX = x;
    d_->penY = y;
}

// As rectangles, which every device fills to whole pixels.
void TCanvas::LineTo(int x, int y)
{
    const int fromX = std::exchange(d_->penX, x);
    const int fromY = std::exchange(d_->penY, y);
    if (!d_->Ready() || (fromX == x && fromY == y))
        return;
    const TRect line = ForEachLineRun(fromX, fromY, x, y, std::max(1, int(Pen->Width)),
        [this](const TRect& run) { d_->Ink(run, Pen->Color); });
    d_->Changed(line, Impl::Texts::Kept);
}

std::vector<TDrawnText> TCanvas::DrawnTexts() const
{
    return d_->texts.Texts();
}
