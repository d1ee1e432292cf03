// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "WebAddress.h"

namespace {

// Form-wide font, handed to the form through Form1Description. Label1 is the one text control
// below that sets no font of its own; the others with text turn ParentFont off and carry their
// own.
const TFontData WindowFont{"MS Sans Serif", 11, {}, DEFAULT_CHARSET, clWindowText};

// Names match the fields of TForm1 and its base, so rename both together. TabOrder runs BitBtn1,
// BitBtn2, Edit1, not top to bottom as on screen. MaxLength 9 caps typed digits at 999999999,
// which still fits a signed 32-bit integer; ten digits might not.
const TControlDescription Controls[] = {
    {.Name = "PaintBox1", .Kind = TControlKind::PaintBox, .Left = 160, .Top = 16, .Width = 273,
     .Height = 265, .ParentFont = false,
     .Font = {"Courier New", 16, {}, ANSI_CHARSET, clWindowText}, .AccessibleName = "priemgetallen"},
    {.Name = "Label1", .Kind = TControlKind::Label, .Left = 8, .Top = 96, .Width = 57, .Height = 13,
     .Text = "startnummer", .AutoSize = true},
    {.Name = "Image1", .Kind = TControlKind::Image, .Left = 8, .Top = 16, .Width = 125, .Height = 30,
     .AutoSize = true, .Transparent = true, .Picture = "priemgetallen/logo.bmp",
     .AccessibleName = "logo"},
    {.Name = "Label2", .Kind = TControlKind::Label, .Left = 8, .Top = 56, .Width = 104, .Height = 16,
     .Text = WebHost, .ParentFont = false,
     .Font = {"Arial", 13, {fsBold}, ANSI_CHARSET, clBlue}, .AutoSize = true},
    {.Name = "BitBtn1", .Kind = TControlKind::BitBtn, .Left = 8, .Top = 200, .Width = 105, .Height = 33,
     .Text = "herstarten", .ParentFont = false,
     .Font = {"Arial", 15, {fsBold}, ANSI_CHARSET, clRed}, .TabOrder = 0},
    {.Name = "BitBtn2", .Kind = TControlKind::BitBtn, .Left = 8, .Top = 144, .Width = 105, .Height = 33,
     .Text = "volgende", .ParentFont = false,
     .Font = {"Arial", 15, {fsBold}, ANSI_CHARSET, clGreen}, .TabOrder = 1},
    {.Name = "Edit1", .Kind = TControlKind::Edit, .Left = 8, .Top = 112, .Width = 105, .Height = 24,
     .Text = "2", .ParentFont = false,
     .Font = {"Arial", 13, {fsBold}, ANSI_CHARSET, clWindowText}, .TabOrder = 2, .MaxLength = 9,
     .AccessibleName = "startnummer"},
};

} // namespace

// The border cannot be dragged and has no maximize button, so the fixed control coordinates hold.
// Resize with care: PaintBox1 ends at 160 + 273 = 433, leaving 13 of the 446 client width.
// poScreenCenter overrides Left and Top at startup.
const TFormDescription Form1Description{
    .Caption = "200 priemgetallen",
    .BorderStyle = bsSingle,
    .BorderIcons = biSystemMenu | biMinimize,
    .Position = poScreenCenter,
    .Left = 261,
    .Top = 141,
    .ClientWidth = 446,
    .ClientHeight = 294,
    .Color = clBtnFace,
    .Font = WindowFont,
    .Scaled = false,
    .Controls = Controls,
};
