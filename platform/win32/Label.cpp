// SPDX-License-Identifier: MIT
#include "platform/Label.h"
#include "platform/common/LabelPeer.h"

#include "platform/Colours.h"
#include "platform/win32/ControlWindows.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Win32.h"

#include <utility>
#include <windowsx.h>

namespace {

constexpr wchar_t ClassName[] = L"PriemgetallenLabel";

struct LabelWindow {
    TLabel& label;
    bool pressed = false;
    bool inside = false;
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

void Notify(TLabel& label, const TNotifyEvent& handler)
{
    Dispatch([&] {
        if (handler)
            handler(&label);
    });
}

void Released(HWND hwnd, LabelWindow& window, TMouseButton button, LPARAM lParam)
{
    TLabel& label = window.label;
    const POINT at = DesignPoint(hwnd, lParam);
    RECT client {};
    GetClientRect(hwnd, &client);
    const POINT device {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // A click is a press and a release of the left button over the label.
    const bool click = button == mbLeft && std::exchange(window.pressed, false) && PtInRect(&client, device);
    if (GetCapture() == hwnd && !(GetKeyState(VK_LBUTTON) & 0x8000) && !(GetKeyState(VK_RBUTTON) & 0x8000) &&
        !(GetKeyState(VK_MBUTTON) & 0x8000))
        ReleaseCapture();
    if (click)
        Notify(label, label.OnClick);
    const TShiftState shift = CurrentShiftState();
    Dispatch([&] {
        if (label.OnMouseUp)
            label.OnMouseUp(&label, button, shift, int(at.x), int(at.y));
    });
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
        if (!window->inside) {
            window->inside = true;
            TRACKMOUSEEVENT track {sizeof track, TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
            Notify(window->label, window->label.OnMouseEnter);
        }
        return 0;
    case WM_MOUSELEAVE:
        window->inside = false;
        Notify(window->label, window->label.OnMouseLeave);
        return 0;
    case WM_LBUTTONDOWN:
        window->pressed = true;
        SetCapture(hwnd);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click is not a click of its own: a
        // double click opens what one click opens, once.
        window->pressed = false;
        SetCapture(hwnd);
        return 0;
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
        window->pressed = window->pressed && reinterpret_cast<HWND>(lParam) == hwnd;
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
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new LabelWindow {*label, false, false}));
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
