// SPDX-License-Identifier: MIT
#include "window/Unit1.h"

#include "platform/Shell.h"
#include "platform/SysUtils.h"
#include "primes/Batch.h"
#include "primes/Grid.h"
#include "window/WebAddress.h"

// The description is read before the Find calls, which look the controls up in it by name, and the
// handlers come last because they work through the pointers found.
TForm1::TForm1()
{
    ReadDescription(Form1Description);
    BitBtn1 = Find<TBitBtn>("BitBtn1");
    BitBtn2 = Find<TBitBtn>("BitBtn2");
    PaintBox1 = Find<TPaintBox>("PaintBox1");
    Edit1 = Find<TEdit>("Edit1");
    Label1 = Find<TLabel>("Label1");
    Image1 = Find<TImage>("Image1");
    Label2 = Find<TLabel>("Label2");
    PaintBox1->SetAccessibleGrid(GridRows, GridColumns);
    // A screen reader reads a batch out as "1229 tot 2741".
    PaintBox1->GridRangeWord = "tot";

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    PaintBox1->OnPaint = [this](TObject* s) { PaintBox1Paint(s); };
    BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    Edit1->OnKeyPress = [this](TObject* s, char& key) { Edit1KeyPress(s, key); };
    Edit1->OnKeyUp = [this](TObject* s, std::uint16_t& key, TShiftState shift) { Edit1KeyUp(s, key, shift); };
    Label2->OnMouseEnter = [this](TObject* s) { Label2MouseEnter(s); };
    Label2->OnMouseLeave = [this](TObject* s) { Label2MouseLeave(s); };
    Label2->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
        Label2MouseUp(s, b, shift, x, y);
    };
    Label2->OnClick = [this](TObject* s) { Label2Click(s); };
}

void TForm1::FormCreate(TObject*)
{
    // The order matters: the grid is placed beside the image first, then the form and the button
    // are measured from it. With Top 10 and Height 500 the client area is 530 high and the
    // button's bottom edge lands at 510, level with the grid's.
    PaintBox1->Left = Image1->Left + Image1->Width + 10;
    PaintBox1->Width = 800;
    PaintBox1->Top = 10;
    PaintBox1->Height = 500;
    Width = PaintBox1->Left + PaintBox1->Width + 20;
    ClientHeight = PaintBox1->Top + PaintBox1->Height + 20;
    BitBtn1->Top = PaintBox1->Top + PaintBox1->Height - BitBtn1->Height;
}

// A frame two pixels wide right around the grid area: black along the top
// and left, grey along the bottom and right, so that the grid looks sunken.
void TForm1::FormPaint(TObject*)
{
    // These are the outer ring's coordinates. A grid with Top 10 and Height 500 covers rows 10 to
    // 509, so T is 8 and B is 511; the second pass draws at 9 and 510, just clear of the grid.
    const int L = PaintBox1->Left - 2;
    const int T = PaintBox1->Top - 2;
    const int R = PaintBox1->Left + PaintBox1->Width + 1;
    const int B = PaintBox1->Top + PaintBox1->Height + 1;
    Canvas->Pen->Width = 1;
    for (int i = 0; i <= 1; ++i) {
        Canvas->Pen->Color = clBlack;
        Canvas->MoveTo(R - i, T + i);
        Canvas->LineTo(L + i, T + i);
        Canvas->LineTo(L + i, B - i);
        // No MoveTo here: the grey half carries on from the bottom left corner where the black one
        // stopped.
        Canvas->Pen->Color = RGB(112, 112, 112);
        Canvas->LineTo(R - i, B - i);
        Canvas->LineTo(R - i, T + i);
    }
}

void TForm1::PaintBox1Paint(TObject*)
{
    ClearGrid();
    // A repaint starts again from the number in the box, whatever StartNumber held before.
    StartNumber = StrToInt(Edit1->Text);
    ShowPrimes();
}

void TForm1::Edit1KeyPress(TObject*, char& Key)
{
    // 8 is backspace; a Key set to 0 is dropped.
    if (Key != 8 && (Key < '0' || Key > '9'))
        Key = 0;
}

void TForm1::Edit1KeyUp(TObject*, std::uint16_t&, TShiftState)
{
    // An emptied box gets 2 back first, so StrToInt has a number to read.
    if (String(Edit1->Text).empty())
        Edit1->Text = "2";
    StartNumber = StrToInt(Edit1->Text);
}

void TForm1::BitBtn2Click(TObject*)
{
    // Goes on from StartNumber as it stands, without reading the box.
    ShowPrimes();
}

void TForm1::BitBtn1Click(TObject*)
{
    // Both are set: ShowPrimes follows without a key release to read the box, and the next repaint
    // takes its start from the box.
    StartNumber = 2;
    Edit1->Text = "2";
    ShowPrimes();
}

void TForm1::Label2MouseEnter(TObject*)
{
    Label2->Font->Color = clRed;
    Label2->Font->Style = {fsBold, fsUnderline};
}

void TForm1::Label2MouseLeave(TObject*)
{
    Label2->Font->Color = clBlue;
    // Assigning the style replaces the whole set, so bold is named again and only the underline
    // goes.
    Label2->Font->Style = {fsBold};
}

void TForm1::Label2MouseUp(TObject*, TMouseButton, TShiftState, int, int) { }

void TForm1::Label2Click(TObject*)
{
    ShellExecuteA(this, "open", WebUrl, nullptr, nullptr, SW_SHOW);
}
