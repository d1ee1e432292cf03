// SPDX-License-Identifier: MIT
#include "platform/win32/Win32.h"

#include "platform/Colours.h"

#include <set>

// Converts text, colours and scale between the program's conventions and the system's, and creates
// the layer's child windows. Both text conversions call the system twice, first for the length and
// then to fill a string of that size. ToColorRef goes through ColorToRGB, so a scheme colour is
// resolved before its bytes are reordered.
std::wstring Widen(const String& utf8)
{
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

String Narrow(const std::wstring& utf16)
{
    // The conversion call fails on a length of zero, so empty text returns early.
    if (utf16.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    String narrow(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

bool HighContrastAsked()
{
    HIGHCONTRASTW setting {};
    // The system tells the structure's version by cbSize, so it must be set before the call.
    setting.cbSize = sizeof setting;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
        (setting.dwFlags & HCF_HIGHCONTRASTON);
}

TColor ColorToRGB(TColor color)
{
    if (!(color & clSystemColor))
        return color;
    // The index of a scheme colour is the system's own (COLOR_BTNFACE 15,
    // COLOR_WINDOWTEXT 8).
    const COLORREF c = GetSysColor(int(color & 0xff));
    return RGB(GetRValue(c), GetGValue(c), GetBValue(c)); // the program's order
}

COLORREF ToColorRef(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // Red and blue trade places while green stays: 0x00FF8000 becomes 0x000080FF.
    return (rgb >> 16 & 0xff) | (rgb & 0xff00) | (rgb & 0xff) << 16;
}

UINT DpiOf(HWND window)
{
    // Windows 10 knows each monitor's scale; older systems one for all.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (window && getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : DesignDpi;
}

HWND CreateChildWindow(HWND parent, const wchar_t* className, WNDPROC procedure, UINT classStyle)
{
    static std::set<std::wstring> registered;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // insert reports true only for a new name, so later calls with the same name keep the first
    // procedure and style.
    if (registered.insert(className).second) {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.style = classStyle;
        wc.lpfnWndProc = procedure;
        wc.cbWndExtra = sizeof(void*);
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = className;
        RegisterClassExW(&wc);
    }
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
        nullptr, instance, nullptr);
}

std::wstring WindowText(HWND hwnd)
{
    // The extra element takes the terminator that GetWindowTextW writes; resizing to the count it
    // returns drops it, and any excess where the reported length was too large.
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}
