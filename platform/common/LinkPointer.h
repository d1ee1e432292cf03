// SPDX-License-Identifier: MIT
#pragma once

// What the pointer does to a label, the same on every toolkit: each toolkit
// reports the pointer's events over its label window, and this decides which
// of the label's handlers run. For the form library's own sources only.

#include "platform/Label.h"

class LinkPointer {
public:
    // The pointer came over the label; true the first time since it last
    // left (a toolkit that is told of moves only starts watching for the
    // leave then).
    bool Entered(TLabel& label);
    void Left(TLabel& label);

    // A button went down over the label. The second press of a double
    // click (`again`) is not a click of its own: a double click opens what
    // one click opens, once.
    void Pressed(TMouseButton button, bool again = false);
    // The label no longer holds the pointer's presses (another window took
    // the capture): a press before that ends in no click.
    void CaptureLost() { pressed_ = false; }

    // A button came up, `inside` the label or not, at x, y in its own
    // pixels: a press and a release of the left button over the label are a
    // click, and OnClick runs before OnMouseUp.
    void Released(TLabel& label, TMouseButton button, bool inside, TShiftState shift, int x, int y);

    // Assistive technology's press: a click, unless a message is open.
    static void Activated(TLabel& label);

private:
    bool pressed_ = false;
    bool inside_ = false;
};
