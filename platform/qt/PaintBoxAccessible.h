// SPDX-License-Identifier: MIT
#pragma once

// A grid area is shown to assistive technology as a table of the texts drawn
// in its cells (PaintBoxWidget::NewAccessible).

class PaintBoxWidget;
// Tells assistive technology, once, that the grid shows other numbers than
// when it last told: as a table whose every cell changed and by the range
// now shown, its description. Called after drawing; the same numbers drawn
// again tell nothing.
void TellIfGridChanged(PaintBoxWidget* grid);
