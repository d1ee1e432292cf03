// SPDX-License-Identifier: MIT
#pragma once

// The Win32 side's own window messages, all in one place so that no two
// share a number. Each lies in the range that is free for the windows it is
// sent to: WM_APP's for a window of a system class that the program
// subclasses (the edit box) and for its own; WM_USER's reflection range, the
// common one for notifications sent back to a control.

#include "platform/win32/Win32.h"

enum WindowMessage : UINT {
    // A notification that a control sends its form (WM_COMMAND, WM_NOTIFY,
    // WM_DRAWITEM, WM_CTLCOLOR...) comes back to the control as this plus
    // the message, so that each control handles its own.
    WM_REFLECTED = WM_USER + 0x1c00,
    // To the message window: show the message that waited for a repaint to
    // end.
    WM_SHOWPENDING = WM_APP,
    // To the number box: its state, which its subclass keeps.
    WM_EDITSTATE,
    // To the grid area: show what a handler drew outside a repaint, once the
    // handler is done.
    WM_SHOWDRAWING,
    // To a button or a link: do what assistive technology asked for, its click.
    WM_DEFAULTACTION,
};
