// SPDX-License-Identifier: MIT
#include "platform/Application.h"
#include "platform/common/ApplicationPeer.h"

#include "platform/win32/FormWidget.h"
#include "platform/win32/Win32.h"

#include <commctrl.h>
#include <objbase.h>

struct Toolkit {
    bool comInitialised = false;
};

void ToolkitEnd::operator()(Toolkit* toolkit) const
{
    if (toolkit->comInitialised)
        CoUninitialize();
    delete toolkit;
}

// A display is always there.
Toolkit* ApplicationPeer::Start(int&, char**, const StartTexts&)
{
    // The manifest makes the program aware of each monitor's scale; one
    // started without it (a test program) is made so here, before its
    // first window. Where the manifest has spoken, this changes nothing.
    using SetAwareness = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto setAwareness = reinterpret_cast<SetAwareness>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext"))))
        setAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    return new Toolkit;
}

// The command line is not read: nothing given after the program's name
// changes it.
void ApplicationPeer::Initialize(Toolkit* toolkit)
{
    INITCOMMONCONTROLSEX controls {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The shell (opening the web link) and the accessibility annotations
    // want COM on this thread, single-threaded as a window's thread is.
    if (toolkit && !toolkit->comInitialised)
        toolkit->comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

// No dialog manager (IsDialogMessage) runs here: it would make Tab and the
// arrow keys move the focus by its own rules, and none of the controls is a
// tab stop. Each control handles its own keys.
void ApplicationPeer::MainFormShowing(TForm& form)
{
    if (FormWidget* widget = WidgetOf(Hwnd(&form)))
        widget->EndLoopWhenClosed();
}

int ApplicationPeer::Loop(Toolkit*)
{
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0 && got != -1) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == -1 ? 1 : int(message.wParam);
}
