// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's side of a drawing area: its window, the device its canvas
// draws on, and the table assistive technology reads. For the form
// library's own sources only.

#include "platform/PaintBox.h"

namespace PaintBoxPeer {

// Makes the area's native window in `parent`.
NativeWidget Make(NativeWidget parent, TPaintBox& box);
// The area's canvas exists: the toolkit gives it a device when it asks for
// one (wantDevice) and hears of what it drew (damaged).
void ConnectCanvas(TPaintBox& box);
// The area goes: it lets go of its canvas's device and its kept picture.
void Release(TPaintBox& box);
// The grid that assistive technology reads the area as; 0 rows: none.
void SetGrid(TPaintBox& box, int rows, int columns);

} // namespace PaintBoxPeer
