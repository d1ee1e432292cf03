// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Canvas.h"
#include "platform/Controls.h"

// A drawing area. What is drawn on its Canvas stays on screen, whether it is
// drawn in OnPaint or later from another handler; OnPaint runs only when the
// desktop asks for the area to be repainted, never because of drawing.
class TPaintBox : public TControl {
public:
    explicit TPaintBox(NativeWidget parent);
    ~TPaintBox() override;

    TCanvas* const Canvas;
    TNotifyEvent OnPaint;

    // Shows the grid of rows by columns equal cells that the area is drawn as
    // to assistive technology, as a table of the texts in the cells.
    void SetAccessibleGrid(int rows, int columns);
    // The word that assistive technology reads between the first and the
    // last text of the grid when it reads out the range shown ("2 to 1223").
    String GridRangeWord = "-";

private:
    std::unique_ptr<TCanvas> canvas_;
};
