// SPDX-License-Identifier: MIT
#include "platform/win32/FormWidget.h"

#include "platform/Forms.h"
#include "platform/common/MessageGate.h"
#include "platform/win32/CanvasImpl.h"
#include "platform/win32/ControlWindows.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <utility>

namespace {

constexpr wchar_t ClassName[] = L"PriemgetallenForm";

// The outer rectangle around a client area of nothing at `dpi`: the frame.
RECT FrameAt(HWND hwnd, UINT dpi)
{
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame {};
    const auto style = DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = DWORD(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return frame;
}

// How the program's first window is shown: as its starter asked (a
// shortcut's "Run: minimised", `start /min`: STARTUPINFO's show state), the
// first time only; any other window, or that one again, normally.
int FirstShowCommand()
{
    static bool taken = false;
    if (std::exchange(taken, true))
        return SW_SHOWNORMAL;
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return startup.dwFlags & STARTF_USESHOWWINDOW ? int(startup.wShowWindow) : SW_SHOWNORMAL;
}

ATOM RegisterFormClass()
{
    static const ATOM atom = [] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = FormWidget::Procedure;
        wc.hInstance = instance;
        // The program's icon, resource 1, where the program carries one.
        wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = ClassName;
        return RegisterClassExW(&wc);
    }();
    return atom;
}

} // namespace

FormWidget* WidgetOf(HWND hwnd)
{
    if (!hwnd || GetClassLongPtrW(hwnd, GCW_ATOM) != RegisterFormClass())
        return nullptr;
    return reinterpret_cast<FormWidget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

FormWidget::FormWidget(TForm& form)
    : form_(form)
{
    CreateWindowExW(0, MAKEINTATOM(RegisterFormClass()), L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
        GetModuleHandleW(nullptr), this);
    SetClientSize(clientWidth_, clientHeight_);
}

FormWidget::~FormWidget()
{
    // The form is half gone: what the window still hears on its way out is
    // the system's alone.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

SIZE FormWidget::Outer(UINT dpi) const
{
    const RECT frame = FrameAt(hwnd_, dpi);
    return {Scaled(clientWidth_, dpi) + frame.right - frame.left,
        Scaled(clientHeight_, dpi) + frame.bottom - frame.top};
}

// The outer width is a design width, in 96-dpi pixels like the client's:
// the client width and the frame at 96 dpi. The frame on screen need not
// grow with the scale as the client area does (under Wine it keeps its
// width), so subtracting the frame at the scale now from the scaled outer
// width would give the client area the frame's difference as well.
int FormWidget::OuterWidth() const
{
    const RECT frame = FrameAt(hwnd_, DesignDpi);
    return clientWidth_ + frame.right - frame.left;
}

void FormWidget::SetOuterWidth(int width)
{
    const RECT frame = FrameAt(hwnd_, DesignDpi);
    SetClientSize(width - (frame.right - frame.left), clientHeight_);
}

void FormWidget::SetClientSize(int width, int height)
{
    clientWidth_ = std::max(0, width);
    clientHeight_ = std::max(0, height);
    Sized(nullptr);
}

// The window at its size for the scale now, where it is or at `at`.
void FormWidget::Sized(const RECT* at)
{
    const SIZE outer = Outer(DpiOf(hwnd_));
    SetWindowPos(hwnd_, nullptr, at ? at->left : 0, at ? at->top : 0, outer.cx, outer.cy,
        (at ? 0 : SWP_NOMOVE) | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT FormWidget::Place() const
{
    // A minimised window's place is the one it comes back to.
    WINDOWPLACEMENT placement {};
    placement.length = sizeof placement;
    RECT rect {};
    if (IsIconic(hwnd_) && GetWindowPlacement(hwnd_, &placement))
        rect = placement.rcNormalPosition;
    else
        GetWindowRect(hwnd_, &rect);
    const int dpi = int(DpiOf(hwnd_));
    return {MulDiv(rect.left, DesignDpi, dpi), MulDiv(rect.top, DesignDpi, dpi)};
}

void FormWidget::Move(int left, int top)
{
    const UINT dpi = DpiOf(hwnd_);
    SetWindowPos(hwnd_, nullptr, Scaled(left, dpi), Scaled(top, dpi), 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWidget::SetStyle(DWORD style)
{
    SetWindowLongPtrW(hwnd_, GWL_STYLE, LONG_PTR(style));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sized(nullptr);
}

// The first showing centres a centred window, with the size its OnCreate
// gave it, on the primary monitor, clear of its task bars; it then stays
// where it is put, restored from minimised too. The first showing of the
// program also takes the state it was started in (STARTUPINFO's).
void FormWidget::Show()
{
    if (!shown_ && centred_) {
        RECT frame {};
        GetWindowRect(hwnd_, &frame);
        MONITORINFO monitor {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromPoint(POINT {0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const WindowPlacement::Point place = CentredOn(frame, monitor);
        SetWindowPos(hwnd_, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hwnd_, shown_ ? SW_SHOW : FirstShowCommand());
    shown_ = true;
    UpdateWindow(hwnd_);
}

void FormWidget::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    const COLORREF previous = SetDCBrushColor(dc, ToColorRef(form_.Color));
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
    TCanvas::Impl& canvas = form_.Canvas->Internals();
    canvas.Attach(dc, DpiOf(hwnd_));
    MessageGate::RunRepaint(form_.OnPaint, const_cast<TForm*>(&form_));
    canvas.Detach();
    EndPaint(hwnd_, &ps);
}

// Coming back to the window (after a message, or from another program)
// gives the focus back to the control that had it; at first none has it.
void FormWidget::Activated(WPARAM wParam)
{
    if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && lastFocus_ && IsChild(hwnd_, lastFocus_) &&
        IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_))
        SetFocus(lastFocus_);
    else
        DefWindowProcW(hwnd_, WM_ACTIVATE, wParam, 0);
}

// Moved to a monitor of another scale: the same layout at the new scale,
// at the place the system suggests.
void FormWidget::DpiChanged(const RECT& suggested)
{
    Sized(&suggested);
    RescaleControls(hwnd_);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CALLBACK FormWidget::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* widget = static_cast<FormWidget*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        widget->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(widget));
    }
    auto* widget = reinterpret_cast<FormWidget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return widget ? widget->Handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FormWidget::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills the window's colour
    case WM_ACTIVATE:
        Activated(wParam);
        return 0;
    case WM_COMMAND:
        if (HWND control = reinterpret_cast<HWND>(lParam)) {
            if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == BN_SETFOCUS)
                lastFocus_ = control;
            return SendMessageW(control, WM_REFLECTED + message, wParam, lParam);
        }
        break;
    case WM_NOTIFY:
        return SendMessageW(
            reinterpret_cast<const NMHDR*>(lParam)->hwndFrom, WM_REFLECTED + message, wParam, lParam);
    case WM_DRAWITEM:
        return SendMessageW(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem, WM_REFLECTED + message,
            wParam, lParam);
    case WM_CTLCOLOREDIT:
        if (const LRESULT brush =
                SendMessageW(reinterpret_cast<HWND>(lParam), WM_REFLECTED + message, wParam, lParam))
            return brush;
        break;
    case WM_GETMINMAXINFO:
        // A single border fixes the size: the frame offers no resizing and
        // no maximising, and neither do the keyboard or the desktop's snapping.
        if (fixed_) {
            auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE outer = Outer(DpiOf(hwnd_));
            info.ptMinTrackSize = info.ptMaxTrackSize = info.ptMaxSize = {outer.cx, outer.cy};
            return 0;
        }
        break;
    case WM_DPICHANGED:
        DpiChanged(*reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETTINGCHANGE:
        // High contrast turned on or off: the captions' colours follow.
        if (wParam == SPI_SETHIGHCONTRAST)
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case WM_CLOSE:
        // Closing hides the window; the form and its controls live on until
        // the application lets them go. Closing the main form ends the loop.
        ShowWindow(hwnd_, SW_HIDE);
        if (endsLoop_)
            PostQuitMessage(0);
        return 0;
    case WM_DESTROY:
        if (endsLoop_)
            PostQuitMessage(0);
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}
