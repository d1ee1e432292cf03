// SPDX-License-Identifier: MIT
#pragma once

// What every file of the Win32 side needs: the window handles behind the
// interface's controls and forms, text between the program's UTF-8 and the
// system's UTF-16, colours, and the scale of a window's monitor.

// The interface's headers come first: they name key codes, character sets
// and a show command as the system's headers do (VK_RETURN, ANSI_CHARSET,
// SW_SHOW, with the same values), which those then define as macros.
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Shell.h"
#include "platform/common/Placement.h"

#include <windows.h>

// Names the interface uses for itself: the program's RGB makes 0x00RRGGBB,
// the system's COLORREF is 0x00BBGGRR; TCanvas::TextOut is no TextOutW.
#undef RGB
#undef TextOut

#include <string>

class TForm;

inline HWND AsHwnd(NativeWidget widget)
{
    return reinterpret_cast<HWND>(widget);
}
inline NativeWidget AsNative(HWND window)
{
    return reinterpret_cast<NativeWidget>(window);
}
inline HWND Hwnd(const TControl* control)
{
    return AsHwnd(control->Widget());
}
HWND Hwnd(const TForm* form);

std::wstring Widen(const String& utf8);
String Narrow(const std::wstring& utf16);

// A window's text, as the system holds it.
std::wstring WindowText(HWND hwnd);

// A plain colour, or the scheme's colour now for one of the scheme. Every
// win32 source includes this header before any system header.
COLORREF ToColorRef(TColor color);

// A child window of one of this layer's own window classes, the class
// registered at its first use, with room for one pointer (GWLP 0) and the
// arrow cursor.
HWND CreateChildWindow(HWND parent, const wchar_t* className, WNDPROC procedure, UINT classStyle);

// The colour a control is drawn on: that of the form holding it.
TColor BackgroundOf(HWND control);

// The program's layout is in pixels at 96 dots per inch; on a monitor set
// to another scale it grows by dpi / 96.
constexpr int DesignDpi = 96;
UINT DpiOf(HWND window);
inline int Scaled(int pixels, UINT dpi)
{
    return MulDiv(pixels, int(dpi), DesignDpi);
}

// Where a window whose outer rectangle is now `frame` goes on `monitor`, by
// the rule both toolkits share.
inline WindowPlacement::Point CentredOn(const RECT& frame, const MONITORINFO& monitor)
{
    const auto area = [](const RECT& r) {
        return WindowPlacement::Area {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
    };
    return WindowPlacement::Centred(int(frame.right - frame.left), int(frame.bottom - frame.top),
        area(monitor.rcMonitor), area(monitor.rcWork));
}
