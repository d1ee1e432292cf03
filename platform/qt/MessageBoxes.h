// SPDX-License-Identifier: MIT
#pragma once

// How this layer puts messages on screen, for the layer's own use.

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace MessageBoxes {

// Shows a modal message box and returns when it is dismissed. Two rules keep
// the user out of trouble:
// - Inside a repaint no nested event loop may run (Qt's paint cycle does not
//   allow it), so a message raised there is shown as soon as the repaint is
//   over, and the call returns at once.
// - While a message is on screen, or waiting to be, no other is shown: at
//   most one message is ever open. A repaint that fails again while its
//   report is open therefore adds nothing, and the user never faces a series
//   of messages. Once it is dismissed, a repaint reports the same failure
//   again only after the user has pressed a key or a button: closing a
//   message makes the desktop repaint, which would otherwise report again,
//   endlessly. Any other route (a click's refusal, a key release) reports
//   at once.
// The text is plain, never markup, and every character of it is shown.
void Show(QMessageBox::Icon icon, const QString& text);

// The window messages belong to (the main form's); none for no owner.
void SetOwner(QWidget* owner);

// What messages are captioned with: the program file's name without its
// folder, cut at its first dot, every character after the first in lower
// case.
QString ProgramTitle();

} // namespace MessageBoxes

class Exception;
// Reports an error that escaped an event handler, in an error message.
void ReportException(const Exception& error);

namespace MessageBoxes {

// Marks the span of a repaint (see above).
class PaintScope {
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};

} // namespace MessageBoxes
