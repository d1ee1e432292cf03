// SPDX-License-Identifier: MIT
#include "platform/Forms.h"

#include "platform/win32/ControlWindows.h"
#include "platform/win32/FormWidget.h"
#include "platform/win32/Win32.h"

std::unique_ptr<FormPeer> NewFormPeer(TForm& form)
{
    return std::make_unique<FormWidget>(form);
}

String FormWidget::Caption() const
{
    return Narrow(WindowText(hwnd_));
}

void FormWidget::SetCaption(const String& caption)
{
    SetWindowTextW(hwnd_, Widen(caption).c_str());
}

// The controls are drawn on the window's colour too.
void FormWidget::ColorChanged()
{
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HWND Hwnd(const TForm* form)
{
    return AsHwnd(form->Widget());
}

TColor BackgroundOf(HWND control)
{
    const FormWidget* widget = WidgetOf(GetParent(control));
    return widget ? TColor(widget->Form().Color) : clBtnFace;
}

// A single border: a caption, the system menu and minimising as the
// description asks, no resize border; maximising only with a sizeable one.
static DWORD WindowStyleFor(const TFormDescription& d)
{
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (d.BorderIcons & biSystemMenu)
        style |= WS_SYSMENU;
    if (d.BorderIcons & biMinimize)
        style |= WS_MINIMIZEBOX;
    if (d.BorderStyle == bsSizeable) {
        style |= WS_THICKFRAME;
        if (d.BorderIcons & biMaximize)
            style |= WS_MAXIMIZEBOX;
    }
    return style;
}

void FormWidget::SetFrame(const TFormDescription& description)
{
    SetStyle(WindowStyleFor(description));
}
