// SPDX-License-Identifier: MIT
#pragma once

// A button as assistive technology sees it (MSAA): the system's own object
// for it, except that its default action is answered at once and the click
// done from the message loop, so that a click that opens a message does
// not hold the screen reader until the message is closed.

#include "platform/win32/Win32.h"

// The answer to WM_GETOBJECT for OBJID_CLIENT of a button: its default
// action posts WM_DEFAULTACTION to `button`, unless a message holds it.
LRESULT ButtonAccessibleObject(HWND button, WPARAM wParam);
