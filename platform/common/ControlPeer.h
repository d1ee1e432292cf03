// SPDX-License-Identifier: MIT
#pragma once

// What each toolkit does for the controls whose members are written once
// (Controls.cpp, ControlRules.cpp): the native side of a control, nothing of
// the rules. For the form library's own sources only.

#include "platform/Controls.h"

namespace ControlPeer {

// Where a control is, in the form library's pixels (96 per inch).
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

// A control's native window was made (`control.Widget()`): the toolkit
// takes note of the control behind it.
void Adopt(TControl& control);
// The control goes: so does its native window.
void Release(TControl& control);
Bounds Place(const TControl& control);
void SetPlace(TControl& control, const Bounds& bounds);
// The control's font changed: the native control takes it and is drawn
// again.
void FontChanged(TControl& control);
// The name assistive technology reads for the control.
void SetAccessibleName(TControl& control, const String& name);
// Gives the control the keyboard focus.
void Focus(TWinControl& control);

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
