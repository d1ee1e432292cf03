// SPDX-License-Identifier: MIT
#include "Forms.h"

#include "ControlWindows.h"
#include "DescribedControl.h"
#include "FormWindow.h"
#include "Win32.h"

TForm::TForm()
    : Caption(
          [this] {
              HWND hwnd = widget_->Handle();
              std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
              text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
              return Narrow(text);
          },
          [this](const String& v) { SetWindowTextW(widget_->Handle(), Widen(v).c_str()); })
    , Width([this] { return widget_->OuterWidth(); }, [this](int v) { widget_->SetOuterWidth(v); })
    , ClientWidth([this] { return widget_->ClientWidth(); },
          [this](int v) { widget_->SetClientSize(v, widget_->ClientHeight()); })
    , ClientHeight([this] { return widget_->ClientHeight(); },
          [this](int v) { widget_->SetClientSize(widget_->ClientWidth(), v); })
    , Left([this] { return widget_->Left(); }, [this](int v) { widget_->Move(v, widget_->Top()); })
    , Top([this] { return widget_->Top(); }, [this](int v) { widget_->Move(widget_->Left(), v); })
    , Font(new TFont)
    , Canvas(new TCanvas)
    , widget_(std::make_unique<FormWidget>(*this))
    , font_(Font)
    , canvas_(Canvas)
{
    // The controls are drawn on the window's colour too.
    Color.SetOnChange([this] {
        RedrawWindow(widget_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    });
}

TForm::~TForm()
{
    controls_.clear();
}

NativeWidget TForm::Widget() const
{
    return AsNative(widget_->Handle());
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

void TForm::Show()
{
    widget_->Show();
}

// A single border: a caption, the system menu and minimising as the
// description asks, no resize border; maximising only with a sizeable one.
static DWORD WindowStyle(const TFormDescription& d)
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

void TForm::ReadDescription(const TFormDescription& d)
{
    widget_->SetStyle(WindowStyle(d));
    Caption = d.Caption;
    Color = d.Color;
    Font->Assign(d.Font);
    widget_->Move(d.Left, d.Top);
    widget_->SetFixed(d.BorderStyle == bsSingle);
    widget_->SetCentred(d.Position == poScreenCenter);
    widget_->SetClientSize(d.ClientWidth, d.ClientHeight);

    for (const TControlDescription& c : d.Controls)
        controls_.push_back(CreateDescribedControl(Widget(), c, d.Font));
}
