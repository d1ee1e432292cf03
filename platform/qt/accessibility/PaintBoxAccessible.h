// SPDX-License-Identifier: MIT
#pragma once

// A grid area is shown to assistive technology as a table of the texts drawn
// in its cells. The table reads its area only through GridSource, which the
// area's widget implements: this side knows no widget of the controls.

#include "platform/Canvas.h"

#include <vector>

class QAccessibleInterface;
class QWidget;

// What the table reads of its area: how it is split into cells, the texts
// now drawn in it (their cells in the widget's coordinates), and the word
// between the first and last number of the range it announces.
class GridSource {
public:
    virtual int GridRows() const = 0;
    virtual int GridColumns() const = 0;
    virtual const std::vector<TDrawnText>& DrawnTexts() const = 0;
    virtual String RangeWord() const = 0;

protected:
    ~GridSource() = default;
};

// The table of `widget`, which reads `source`; both live as long as the
// widget. Every grid area is one: one whose grid is not set yet an empty one.
QAccessibleInterface* NewGridAccessible(QWidget* widget, const GridSource& source);

// Tells assistive technology, once, that the grid shows other numbers than
// when it last told: as a table whose every cell changed and by the range
// now shown, its description. Called after drawing; the same numbers drawn
// again tell nothing.
void TellIfGridChanged(QWidget* grid);
