// SPDX-License-Identifier: MIT
#pragma once

// What each toolkit does for the controls whose rules are written once in
// ControlRules.cpp: the native side of a control, nothing of the rules.
// For the form library's own sources only.

#include "platform/Controls.h"

namespace ControlPeer {

// The native window a control sits in, or none.
NativeWidget ParentOf(const TControl& control);
// Asks for the control to be drawn again.
void Repaint(const TControl& control);

// Whether Tab stops at the control, and setting it.
bool TabStop(const TWinControl& control);
void SetTabStop(TWinControl& control, bool stop);
// Sets up a control that takes the focus: by a click, not yet by Tab.
void MakeFocusable(TWinControl& control);

} // namespace ControlPeer
