// SPDX-License-Identifier: MIT
#include "MessageBoxes.h"

#include "ControlWindows.h"
#include "Dialogs.h"
#include "SysUtils.h"
#include "Win32.h"

#include <algorithm>
#include <utility>

namespace MessageBoxes {
namespace {

// The room a title bar's icon and buttons take, both sides together, at
// 96 dots per inch.
constexpr int TitleBarSides = 200;

int paintDepth = 0;
HWND owner = nullptr;
// A message is on screen, or waiting for a repaint to end.
bool busy = false;

// What tells one message from another: its icon and its text.
String Key(UINT icon, const String& text)
{
    return std::to_string(icon) + '\n' + text;
}

// The message last dismissed, held back from repaints until the user next
// presses a key or a button. Closing a message makes the desktop ask for
// repaints (the window under it is activated again, and a scheme whose
// inactive colours differ repaints everything then): were each to report
// its failure again, the user would face an endless series. The presses are
// watched on every message the thread takes, in whatever loop (a menu's, a
// move of the window), as a filter of the whole application would.
class HeldBack {
public:
    void Hold(const String& key)
    {
        key_ = key;
        held_ = true;
        if (!hook_)
            hook_ = SetWindowsHookExW(WH_GETMESSAGE, Watch, nullptr, GetCurrentThreadId());
    }
    bool Holds(const String& key) const { return held_ && key_ == key; }

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam);
    void Release()
    {
        held_ = false;
        key_.clear();
        if (hook_)
            UnhookWindowsHookEx(std::exchange(hook_, nullptr));
    }

    String key_;
    bool held_ = false;
    HHOOK hook_ = nullptr;
};
HeldBack heldBack;

LRESULT CALLBACK HeldBack::Watch(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = heldBack.hook_;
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
            heldBack.Release();
            break;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// The text as the user should read it: plain, every character shown, a
// control character (a NUL or a backspace pasted into the box) by its
// picture, since it would otherwise be invisible or end the text.
std::wstring Readable(const String& text)
{
    std::wstring shown = Widen(text);
    for (wchar_t& c : shown)
        if (c < 0x20)
            c = wchar_t(0x2400 + c);
        else if (c == 0x7f)
            c = wchar_t(0x2421);
    return shown;
}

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

// On the work area of its window's monitor (the system would centre it on
// its owner, or put it near the top left).
void Centre(HWND box)
{
    RECT frame {};
    GetWindowRect(box, &frame);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : box, MONITOR_DEFAULTTONEAREST), &monitor);
    const WindowPlacement::Point place = CentredOnWork(frame, monitor.rcWork);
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

void Run(UINT icon, const String& text)
{
    if (owner && !IsWindow(owner))
        owner = nullptr;
    const std::wstring title = Widen(ProgramTitle());
    laidOut = SetWindowsHookExW(WH_CALLWNDPROCRET, LaidOut, nullptr, GetCurrentThreadId());
    activated = SetWindowsHookExW(WH_CBT, Activated, nullptr, GetCurrentThreadId());
    // Without a window to belong to, the message still holds up the program.
    MessageBoxW(owner, Readable(text).c_str(), title.c_str(), MB_OK | icon | (owner ? 0 : MB_TASKMODAL));
    for (HHOOK* hook : {&laidOut, &activated})
        if (*hook)
            UnhookWindowsHookEx(std::exchange(*hook, nullptr));
}

// A message raised inside a repaint waits here until the repaint is over:
// MessageBoxW runs a loop of its own, which would dispatch the next paint
// while this one is still running.
struct Pending {
    UINT icon = 0;
    String text;
};
Pending pending;

LRESULT CALLBACK PendingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SHOWPENDING) {
        const Pending shown = std::exchange(pending, Pending {});
        Run(shown.icon, shown.text);
        heldBack.Hold(Key(shown.icon, shown.text));
        busy = false;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND PendingWindow()
{
    static const HWND window = [] {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PendingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PriemgetallenPendingMessage";
        RegisterClassExW(&wc);
        return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
            GetModuleHandleW(nullptr), nullptr);
    }();
    return window;
}

// The one gate: whatever raises a message, and whatever made it (a click, a
// repaint for any reason, a key), no second one opens while one is on
// screen or waiting. A repaint reports nothing that the user dismissed and
// has not acted on since (see HeldBack).
void Show(UINT icon, const String& text)
{
    const String key = Key(icon, text);
    if (busy || (paintDepth > 0 && heldBack.Holds(key)))
        return;
    busy = true;
    if (paintDepth > 0) {
        pending = Pending {icon, text};
        if (!PostMessageW(PendingWindow(), WM_SHOWPENDING, 0, 0)) {
            pending = Pending {};
            busy = false;
        }
        return;
    }
    Run(icon, text);
    heldBack.Hold(key);
    busy = false;
}

} // namespace

void SetOwner(HWND window)
{
    owner = window;
}

String ProgramTitle()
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
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find(L'.'));
    if (name.size() > 1)
        CharLowerBuffW(name.data() + 1, DWORD(name.size() - 1));
    return Narrow(name);
}

PaintScope::PaintScope()
{
    ++paintDepth;
}

PaintScope::~PaintScope()
{
    --paintDepth;
}

} // namespace MessageBoxes

void ReportException(const Exception& error)
{
    MessageBoxes::Show(MB_ICONERROR, error.Message());
}

void ShowMessage(const String& text)
{
    MessageBoxes::Show(0, text);
}
