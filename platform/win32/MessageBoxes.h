// SPDX-License-Identifier: MIT
#pragma once

// How this layer puts messages on screen, for the layer's own use.

#include "Win32.h"

namespace MessageBoxes {

// Every message goes through one gate (see MessageBoxes.cpp): at most one is
// ever on screen or waiting; one raised inside a repaint is shown once the
// repaint is over; once dismissed, a repaint raises the same one again only
// after the user has pressed a key or a button.

// The window messages belong to (the main form's); none for no owner.
void SetOwner(HWND owner);

// What messages are captioned with: the program file's name without its
// folder, cut at its first dot, every character after the first in lower
// case.
String ProgramTitle();

// Marks the span of a repaint: a message raised inside one is deferred until
// the outermost one ends.
class PaintScope {
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};

} // namespace MessageBoxes

class Exception;
// Reports an error that escaped an event handler, in an error message.
void ReportException(const Exception& error);
