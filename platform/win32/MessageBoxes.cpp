// SPDX-License-Identifier: MIT
#include "platform/common/MessageGate.h"

#include "platform/Dialogs.h"
#include "platform/SysUtils.h"
#include "platform/win32/ControlWindows.h"
#include "platform/win32/Win32.h"
#include "platform/win32/WindowMessages.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace MessageBoxes {
namespace {

using MessageGate::TitleBarSides;

HWND owner = nullptr;

// Room enough for the title: a short message would otherwise make a box too
// narrow to show whose it is. A title is kept clear of the icon at its left
// and the buttons at its right, so it takes both sides' room; the box's
// content stays centred.
void WidenForTitle(HWND box)
{
    const UINT dpi = DpiOf(box);
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(box);
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t title[256] {};
    const int length = GetWindowTextW(box, title, 256);
    SIZE size {};
    GetTextExtentPoint32W(dc, title, length, &size);
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    DeleteObject(font);
    RECT client {}, frame {};
    GetClientRect(box, &client);
    GetWindowRect(box, &frame);
    const int grow = int(size.cx) + Scaled(TitleBarSides, dpi) - int(client.right);
    if (grow <= 0)
        return;
    SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left + grow, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place {};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
        SetWindowPos(child, nullptr, place.left + grow / 2, place.top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool IsMessageBox(HWND window)
{
    wchar_t className[16] {};
    GetClassNameW(window, className, 16);
    return std::wstring_view(className) == L"#32770";
}

// Centred on its window's monitor, clear of its task bars (the system would
// centre it on its owner, or put it near the top left).
void Centre(HWND box)
{
    RECT frame {};
    GetWindowRect(box, &frame);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : box, MONITOR_DEFAULTTONEAREST), &monitor);
    const WindowPlacement::Point place = CentredOn(frame, monitor);
    SetWindowPos(box, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The hooks that fit the box as it comes up: widened once it has laid
// itself out (its WM_INITDIALOG), and centred then and as it is activated,
// whichever comes last (Wine activates it first, Windows after).
HHOOK laidOut = nullptr;
HHOOK activated = nullptr;

LRESULT CALLBACK LaidOut(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = laidOut;
    const auto& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call.message == WM_INITDIALOG && IsMessageBox(call.hwnd)) {
        UnhookWindowsHookEx(std::exchange(laidOut, nullptr));
        WidenForTitle(call.hwnd);
        Centre(call.hwnd);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK Activated(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = activated;
    HWND box = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && IsMessageBox(box)) {
        UnhookWindowsHookEx(std::exchange(activated, nullptr));
        Centre(box);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

void Run(UINT icon, const String& title, const String& text)
{
    if (owner && !IsWindow(owner))
        owner = nullptr;
    laidOut = SetWindowsHookExW(WH_CALLWNDPROCRET, LaidOut, nullptr, GetCurrentThreadId());
    activated = SetWindowsHookExW(WH_CBT, Activated, nullptr, GetCurrentThreadId());
    // Without a window to belong to, the message still holds up the program.
    MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), MB_OK | icon | (owner ? 0 : MB_TASKMODAL));
    for (HHOOK* hook : {&laidOut, &activated})
        if (*hook)
            UnhookWindowsHookEx(std::exchange(*hook, nullptr));
}

// What waits for a repaint to end: MessageBoxW runs a loop of its own, which
// would dispatch the next paint while this one is still running.
std::function<void()> later;

LRESULT CALLBACK LaterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SHOWPENDING) {
        if (const std::function<void()> then = std::exchange(later, nullptr))
            then();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND LaterWindow()
{
    static const HWND window = [] {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = LaterProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FormsPendingMessage";
        RegisterClassExW(&wc);
        return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
            GetModuleHandleW(nullptr), nullptr);
    }();
    return window;
}

// Presses of a key or a button, watched on every message the thread takes,
// in whatever loop (a menu's, a move of the window), as a filter of the
// whole application would.
HHOOK pressHook = nullptr;

LRESULT CALLBACK PressHook(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = pressHook;
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        switch (reinterpret_cast<const MSG*>(lParam)->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
        case WM_XBUTTONDBLCLK:
        case WM_POINTERDOWN:
        case WM_TOUCH:
            MessageGate::Pressed();
            break;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

class Peer : public MessageGate::MessagePeer {
public:
    // The system's box runs its own loop until it is dismissed.
    void Show(MessageGate::Kind kind, const String& title, const String& text, std::function<void()> dismissed) override
    {
        Run(kind == MessageGate::Kind::Error ? MB_ICONERROR : 0, title, text);
        dismissed();
    }
    bool Later(std::function<void()> then) override
    {
        later = std::move(then);
        if (PostMessageW(LaterWindow(), WM_SHOWPENDING, 0, 0))
            return true;
        later = nullptr;
        return false;
    }
    void WatchPresses(bool watch) override
    {
        if (watch && !pressHook)
            pressHook = SetWindowsHookExW(WH_GETMESSAGE, PressHook, nullptr, GetCurrentThreadId());
        else if (!watch && pressHook)
            UnhookWindowsHookEx(std::exchange(pressHook, nullptr));
    }
    String ProgramFileName() const override
    {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
            if (length < path.size()) {
                path.resize(length);
                break;
            }
            path.resize(path.size() * 2);
        }
        return Narrow(path.substr(path.find_last_of(L"\\/") + 1));
    }
    String LowerCase(const String& text) const override
    {
        std::wstring wide = Widen(text);
        if (!wide.empty())
            CharLowerBuffW(wide.data(), DWORD(wide.size()));
        return Narrow(wide);
    }
    void SetOwner(NativeWidget window) override { owner = AsHwnd(window); }
};

} // namespace
} // namespace MessageBoxes

MessageGate::MessagePeer& MessageGate::ToolkitPeer()
{
    static MessageBoxes::Peer peer;
    return peer;
}
