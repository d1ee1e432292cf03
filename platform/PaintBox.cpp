// SPDX-License-Identifier: MIT
// A drawing area's canvas and grid, the same on every toolkit.
#include "platform/PaintBox.h"

#include "platform/common/PaintBoxPeer.h"

#include PRIEM_CANVAS_IMPL

TPaintBox::TPaintBox(NativeWidget parent)
    : TControl(PaintBoxPeer::Make(parent, *this))
    , Canvas(new TCanvas)
    , canvas_(Canvas)
{
    PaintBoxPeer::ConnectCanvas(*this);
}

TPaintBox::~TPaintBox()
{
    PaintBoxPeer::Release(*this);
}

// A grid's canvas keeps the record of the texts drawn in it, which the
// table is read from; any other canvas keeps none.
void TPaintBox::SetAccessibleGrid(int rows, int columns)
{
    PaintBoxPeer::SetGrid(*this, rows, columns);
    Canvas->Internals().texts.Keep(rows > 0 && columns > 0);
}
