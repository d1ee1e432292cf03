// SPDX-License-Identifier: MIT
#pragma once

// What the form and its controls share on the Win32 side, besides Win32.h.

#include "platform/win32/Win32.h"
#include "platform/win32/WindowMessages.h"

// Places every control of `form` at the form's scale and gives it its font
// at that scale again, after the form moved to a monitor of another scale.
void RescaleControls(HWND form);

// The modifiers and mouse buttons held now, as the form library names them.
TShiftState CurrentShiftState();

