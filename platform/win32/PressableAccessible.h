// SPDX-License-Identifier: MIT
#pragma once

// A control that is pressed, a button or a link, as assistive technology
// sees it (MSAA): the system's own object for it, except that its default
// action is answered at once and the click done from the message loop, so
// that a click that opens a message does not hold the screen reader until
// the message is closed.

#include "platform/win32/Win32.h"

// The answer to WM_GETOBJECT for OBJID_CLIENT of such a control: its default
// action posts WM_DEFAULTACTION to `control`, unless a message is open. With
// a `role` (ROLE_SYSTEM_LINK), the object takes that role, the state of a
// focusable link and the default action "Jump", which the system's object
// for a window of the program's own class lacks; with none, the system's.
LRESULT PressableAccessibleObject(HWND control, WPARAM wParam, long role = 0);
