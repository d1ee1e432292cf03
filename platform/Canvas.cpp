// SPDX-License-Identifier: MIT
// What a canvas does the same way on either toolkit. Each toolkit's
// CanvasImpl.h defines TCanvas::Impl, which keeps a DrawnTextRecord `texts`
// and hears of a change of font through FontChanged(); the toolkit's build
// names that header (PRIEM_CANVAS_IMPL).
#include "platform/Canvas.h"

#include PRIEM_CANVAS_IMPL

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

std::vector<TDrawnText> TCanvas::DrawnTexts() const
{
    return d_->texts.Texts();
}
