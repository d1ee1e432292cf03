// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Edit.h"
#include "platform/Forms.h"
#include "platform/PaintBox.h"

// What the listing needs of the window it draws in: the grid area and the
// number box. The program's window derives from it.
class TListingForm : public TForm {
public:
    TPaintBox* PaintBox1 = nullptr;
    TEdit* Edit1 = nullptr;
};

// The program's one window.
extern TListingForm* Form1;
