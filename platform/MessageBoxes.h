// SPDX-License-Identifier: MIT
#pragma once

// How this layer puts messages on screen, for the layer's own use.

#include <QMessageBox>
#include <QString>

namespace MessageBoxes {

// Shows a modal message box and returns when it is dismissed. Two rules keep
// the user out of trouble:
// - Inside a repaint no nested event loop may run (Qt's paint cycle does not
//   allow it), so a message raised there is shown as soon as the repaint is
//   over, and the call returns at once.
// - A message whose kind and text are already on screen, or waiting to be,
//   is not shown a second time. A repaint that fails again while its report
//   is open therefore adds nothing, and the user never faces a series of
//   the same message.
void Show(QMessageBox::Icon icon, const QString& text);

// Marks the span of a repaint (see above).
class PaintScope {
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};

} // namespace MessageBoxes
