// SPDX-License-Identifier: MIT
#pragma once

// What the form and its controls share on the Win32 side, besides Win32.h.

#include "Win32.h"

// A notification that a control sends its form (WM_COMMAND, WM_NOTIFY,
// WM_DRAWITEM, WM_CTLCOLOR...) comes back to the control as this plus the
// message, so that each control handles its own.
constexpr UINT WM_REFLECTED = WM_USER + 0x1c00;

// The program's own messages, each to a window of its own or of a control
// it subclasses, in one list so that no two share a number.
enum : UINT {
    // To the message boxes' window: show the message raised in a repaint.
    WM_SHOWPENDING = WM_APP,
    // To a number box: its state, which its subclass keeps.
    WM_EDITSTATE,
    // To a grid area: show what a handler drew.
    WM_SHOWDRAWING,
    // To a button: do what assistive technology asked for, its click.
    WM_DEFAULTACTION,
};

// Places every control of `form` at the form's scale and gives it its font
// at that scale again, after the form moved to a monitor of another scale.
void RescaleControls(HWND form);

// The modifiers and mouse buttons held now, as the form library names them.
TShiftState CurrentShiftState();

// Whether a modal message holds the control's window: then nothing but the
// program itself acts on the control (assistive technology could still try).
bool BlockedByModal(HWND control);
