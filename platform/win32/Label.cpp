// SPDX-License-Identifier: MIT
#include "platform/Label.h"
#include "platform/common/LabelPeer.h"
#include "platform/common/LinkPointer.h"

#include "platform/Colours.h"
#include "platform/win32/ControlWindows.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/PressableAccessible.h"
#include "platform/win32/Win32.h"

#include <oleacc.h>
#include <utility>
#include <windowsx.h>

namespace {

constexpr wchar_t ClassName[] = L"PriemgetallenLabel";

struct LabelWindow {
    TLabel& label;
    LinkPointer pointer;
    // The label lets the capture go itself, on a release: no press is lost.
    bool releasing = false;
};

LabelWindow* WindowOf(HWND hwnd)
{
    return reinterpret_cast<LabelWindow*>(GetWindowLongPtrW(hwnd, 0));
}

void Paint(HWND hwnd, const TLabel& label)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const TColor background = BackgroundOf(hwnd);
    const COLORREF previousBrush = SetDCBrushColor(dc, ToColorRef(background));
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previousBrush);
    const HGDIOBJ font = SelectObject(dc, FontFor(label.Font->Data(), DpiOf(hwnd)));
    const int mode = SetBkMode(dc, TRANSPARENT);
    // A fixed colour stays readable on the window of a dark scheme.
    const COLORREF ink =
        SetTextColor(dc, ToColorRef(ReadableOn(label.Font->Color, background, CaptionContrast(label.Font->Data()))));
    const std::wstring caption = WindowText(hwnd);
    TextOutW(dc, 0, 0, caption.c_str(), int(caption.size()));
    SetTextColor(dc, ink);
    SetBkMode(dc, mode);
    SelectObject(dc, font);
    EndPaint(hwnd, &ps);
}

// The mouse's place in the label in 96-dpi pixels, the form library's unit.
POINT DesignPoint(HWND hwnd, LPARAM lParam)
{
    const UINT dpi = DpiOf(hwnd);
    return {
        MulDiv(GET_X_LPARAM(lParam), DesignDpi, int(dpi)), MulDiv(GET_Y_LPARAM(lParam), DesignDpi, int(dpi))};
}

void Pressed(HWND hwnd, LabelWindow& window, TMouseButton button, bool again = false)
{
    window.pointer.Pressed(button, again);
    SetCapture(hwnd);
}

void Released(HWND hwnd, LabelWindow& window, TMouseButton button, LPARAM lParam)
{
    const POINT at = DesignPoint(hwnd, lParam);
    RECT client {};
    GetClientRect(hwnd, &client);
    const POINT device {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const bool inside = PtInRect(&client, device);
    if (GetCapture() == hwnd && !(GetKeyState(VK_LBUTTON) & 0x8000) && !(GetKeyState(VK_RBUTTON) & 0x8000) &&
        !(GetKeyState(VK_MBUTTON) & 0x8000)) {
        window.releasing = true;
        ReleaseCapture();
        window.releasing = false;
    }
    window.pointer.Released(window.label, button, inside, CurrentShiftState(), int(at.x), int(at.y));
}

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LabelWindow* window = WindowOf(hwnd);
    if (!window)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        Paint(hwnd, window->label);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers the label
    case WM_MOUSEMOVE:
        if (window->pointer.Entered(window->label)) {
            TRACKMOUSEEVENT track {sizeof track, TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
        }
        return 0;
    case WM_MOUSELEAVE:
        window->pointer.Left(window->label);
        return 0;
    case WM_LBUTTONDOWN:
        Pressed(hwnd, *window, mbLeft);
        return 0;
    case WM_RBUTTONDOWN:
        Pressed(hwnd, *window, mbRight);
        return 0;
    case WM_MBUTTONDOWN:
        Pressed(hwnd, *window, mbMiddle);
        return 0;
    case WM_LBUTTONDBLCLK:
        Pressed(hwnd, *window, mbLeft, true);
        return 0;
    case WM_DEFAULTACTION:
        // Assistive technology's default action, answered already.
        LinkPointer::Activated(window->label);
        return 0;
    case WM_GETOBJECT:
        // A label that can be clicked is a link to assistive technology,
        // pressed at once like a button.
        if (LONG(lParam) == OBJID_CLIENT && window->label.OnClick)
            if (const LRESULT object = PressableAccessibleObject(hwnd, wParam, ROLE_SYSTEM_LINK))
                return object;
        break;
    case WM_LBUTTONUP:
        Released(hwnd, *window, mbLeft, lParam);
        return 0;
    case WM_RBUTTONUP:
        Released(hwnd, *window, mbRight, lParam);
        break; // on to the context menu's message, as elsewhere
    case WM_MBUTTONUP:
        Released(hwnd, *window, mbMiddle, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd && !window->releasing)
            window->pointer.CaptureLost();
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, 0, 0);
        delete window;
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateLabelWindow(HWND parent, TLabel* label)
{
    // CS_DBLCLKS, so that the second press of a double click can be told
    // from a press of its own.
    HWND hwnd = CreateChildWindow(parent, ClassName, LabelProc, CS_DBLCLKS);
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new LabelWindow {*label, {}, false}));
    return hwnd;
}

} // namespace

NativeWidget LabelPeer::Make(NativeWidget parent, TLabel& label)
{
    return AsNative(CreateLabelWindow(AsHwnd(parent), &label));
}

// The window text is the caption: assistive technology reads it as the
// label's name.
void LabelPeer::CaptionChanged(TLabel& label, const String& caption)
{
    SetWindowTextW(Hwnd(&label), Widen(caption).c_str());
}

// The caption's size in the font at the window's scale, in 96-dpi pixels
// rounded up, so that at any scale the whole caption fits.
LabelPeer::Extent LabelPeer::Measure(const TLabel& label, const String& text)
{
    HWND hwnd = Hwnd(&label);
    const UINT dpi = DpiOf(hwnd);
    const std::wstring caption = Widen(text);
    HDC dc = GetDC(hwnd);
    const HGDIOBJ font = SelectObject(dc, FontFor(label.Font->Data(), dpi));
    SIZE size {};
    GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, font);
    ReleaseDC(hwnd, dc);
    const auto design = [dpi](int pixels) { return (pixels * DesignDpi + int(dpi) - 1) / int(dpi); };
    return {design(size.cx), design(metrics.tmHeight)};
}
