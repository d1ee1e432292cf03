// SPDX-License-Identifier: MIT
#include "ListingFixture.h"

#include "QtWidget.h"

#include <QTest>
#include <QWidget>

namespace {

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
    .Scaled = false,
    .Controls = Controls,
};

} // namespace

std::unique_ptr<TListingForm> NewListingForm()
{
    auto form = std::make_unique<TListingForm>();
    form->ReadDescription(Description);
    form->PaintBox1 = form->Find<TPaintBox>("PaintBox1");
    form->Edit1 = form->Find<TEdit>("Edit1");
    Form1 = form.get();
    form->Show();
    if (!QTest::qWaitForWindowExposed(QtWidget(form.get())))
        QTest::qFail("window not exposed", __FILE__, __LINE__);
    return form;
}
