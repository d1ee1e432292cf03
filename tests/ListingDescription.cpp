// SPDX-License-Identifier: MIT
#include "tests/ListingDescription.h"

namespace {

// Builds a form from a constant description, then looks its two controls up by name. The names
// here and in the Find calls must therefore agree.
const TControlDescription Controls[] = {
    {.Name = "PaintBox1",
        .Kind = TControlKind::PaintBox,
        .Left = 10,
        .Top = 10,
        .Width = 800,
        .Height = 500,
        .ParentFont = false,
        .Font = {"Courier New", 16, {}, ANSI_CHARSET, clWindowText}},
    {.Name = "Edit1",
        .Kind = TControlKind::Edit,
        .Left = 10,
        .Top = 520,
        .Width = 105,
        .Height = 24,
        .Text = "2",
        .TabOrder = 0,
        .MaxLength = 9},
};

// The client area leaves 10 pixels on either side of the grid (10 + 800 + 10 = 820), and the
// number box ends at 520 + 24 = 544, inside the 560.
const TFormDescription Description {
    .Caption = "listing",
    .BorderStyle = bsSingle,
    .BorderIcons = biSystemMenu,
    .Position = poDesigned,
    .Left = 0,
    .Top = 0,
    .ClientWidth = 820,
    .ClientHeight = 560,
    .Color = clBtnFace,
    .Font = {},
    .Controls = Controls,
};

} // namespace

std::unique_ptr<TListingForm> MakeListingForm()
{
    auto form = std::make_unique<TListingForm>();
    form->ReadDescription(Description);
    form->PaintBox1 = form->Find<TPaintBox>("PaintBox1");
    form->Edit1 = form->Find<TEdit>("Edit1");
    // Texts drawn in the grid are recorded, as for a screen reader, so that
    // tests can read them back.
    form->PaintBox1->SetAccessibleGrid(25, 8);
    // Form1 does not own the form; the returned pointer does, and must outlive the uses of Form1.
    Form1 = form.get();
    return form;
}
