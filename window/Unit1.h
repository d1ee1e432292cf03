// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Buttons.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "primes/ListingForm.h"

// The main window: the grid of primes, the number box and the two buttons,
// the maker's logo and web link. PaintBox1 and Edit1 come from TListingForm.
class TForm1 : public TListingForm {
public:
    TForm1();

    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TLabel* Label1;
    TImage* Image1;
    TLabel* Label2;

    void FormPaint(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char& Key);
    void Edit1KeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void PaintBox1Paint(TObject* Sender);
    void Label2MouseEnter(TObject* Sender);
    void Label2MouseLeave(TObject* Sender);
    void Label2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Label2Click(TObject* Sender);
};

// The window and its controls as designed.
extern const TFormDescription Form1Description;
