// SPDX-License-Identifier: MIT
#include "platform/Buttons.h"

#include "platform/Colours.h"
#include "platform/common/ButtonKeys.h"
#include "platform/common/ButtonPeer.h"
#include "platform/common/ControlPeer.h"
#include "platform/win32/PressableAccessible.h"
#include "platform/win32/ControlWindows.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Win32.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

namespace {

// The button under the mouse, drawn in its hot look.
HWND hot = nullptr;

void FillDevice(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF previous = SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
}

// The desktop's own button face (themed where a theme is on, else the
// classic frame), and over it the caption in its font's colour, or, where
// the face of a dark scheme would swallow that colour, in a readable shade
// of it. The system draws a push button's caption in one colour for all.
void Draw(const TBitBtn& button, const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool focused = item.itemState & ODS_FOCUS;
    const bool disabled = item.itemState & ODS_DISABLED;
    FillDevice(dc, rect, ToColorRef(BackgroundOf(item.hwndItem)));
    RECT content = rect;
    if (HTHEME theme = OpenThemeData(item.hwndItem, VSCLASS_BUTTON)) {
        const int state = disabled ? PBS_DISABLED
            : pressed              ? PBS_PRESSED
            : hot == item.hwndItem ? PBS_HOT
            : focused              ? PBS_DEFAULTED
                                   : PBS_NORMAL;
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &rect, nullptr);
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &rect, &content);
        CloseThemeData(theme);
    } else {
        // The focused button is the one Return clicks: the classic look
        // marks it with a dark outline.
        if (focused) {
            FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&rect, -1, -1);
        }
        DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
        content = rect;
        InflateRect(&content, -3, -3);
        if (pressed)
            OffsetRect(&content, 1, 1);
    }
    const HGDIOBJ font = SelectObject(dc, FontFor(button.Font->Data(), DpiOf(item.hwndItem)));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF ink = SetTextColor(dc,
        disabled ? GetSysColor(COLOR_GRAYTEXT) : ToColorRef(ReadableOnButton(button.Font->Data(), clBtnFace)));
    const std::wstring caption = WindowText(item.hwndItem);
    RECT text = content;
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, ink);
    SetBkMode(dc, mode);
    SelectObject(dc, font);
    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        InflateRect(&content, -1, -1);
        DrawFocusRect(dc, &content);
    }
}

// A click that reaches a button under an open message can only come from
// assistive technology's default action, posted before the message opened:
// it does nothing, as a click of the mouse does nothing then.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    TBitBtn& button = *reinterpret_cast<TBitBtn*>(data);
    switch (message) {
    case WM_KEYDOWN:
        // The arrow keys and Return by the rule every toolkit shares (Alt
        // held makes them WM_SYSKEYDOWN, unless it went down elsewhere);
        // Space is the system button's own.
        if (ButtonKeys::Act(button, std::uint16_t(wParam), GetKeyState(VK_MENU) & 0x8000))
            return 0;
        break;
    case WM_LBUTTONDBLCLK:
        // An owner-drawn button reports the second press of a double click
        // as a double click, not a click; here, as on the desktop's own
        // buttons, a double click is two clicks.
        message = WM_LBUTTONDOWN;
        break;
    case WM_MOUSEMOVE:
        if (hot != hwnd) {
            if (hot)
                InvalidateRect(hot, nullptr, FALSE);
            hot = hwnd;
            TRACKMOUSEEVENT track {sizeof track, TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        if (hot == hwnd)
            hot = nullptr;
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_REFLECTED + WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            button.Click();
        return 0;
    case WM_DEFAULTACTION:
        // Assistive technology's default action, answered already.
        button.Click();
        return 0;
    case WM_GETOBJECT:
        if (LONG(lParam) == OBJID_CLIENT)
            if (const LRESULT object = PressableAccessibleObject(hwnd, wParam))
                return object;
        break;
    case WM_REFLECTED + WM_DRAWITEM:
        Draw(button, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_NCDESTROY:
        if (hot == hwnd)
            hot = nullptr;
        RemoveWindowSubclass(hwnd, ButtonProc, 0);
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

HWND CreateButtonWindow(HWND parent, TBitBtn* button)
{
    HWND hwnd = CreateWindowExW(0, WC_BUTTONW, L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW | BS_NOTIFY, 0, 0, 0, 0, parent, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(hwnd, ButtonProc, 0, reinterpret_cast<DWORD_PTR>(button));
    return hwnd;
}

} // namespace

NativeWidget ButtonPeer::Make(NativeWidget parent, TBitBtn& button)
{
    return AsNative(CreateButtonWindow(AsHwnd(parent), &button));
}

String ButtonPeer::Caption(const TBitBtn& button)
{
    return Narrow(WindowText(Hwnd(&button)));
}

// The caption is the button's window text: assistive technology reads it as
// the button's name.
void ButtonPeer::SetCaption(TBitBtn& button, const String& caption)
{
    SetWindowTextW(Hwnd(&button), Widen(caption).c_str());
    InvalidateRect(Hwnd(&button), nullptr, FALSE);
}

void ButtonPeer::FontChanged(TBitBtn& button)
{
    ControlPeer::FontChanged(button);
}
