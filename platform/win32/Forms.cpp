// SPDX-License-Identifier: MIT
#include "Forms.h"

#include "Buttons.h"
#include "ControlWindows.h"
#include "Edit.h"
#include "FormWindow.h"
#include "Image.h"
#include "Label.h"
#include "PaintBox.h"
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

void TForm::Close()
{
    SendMessageW(widget_->Handle(), WM_CLOSE, 0, 0);
}

void TForm::DoCreate()
{
    Dispatch([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::AddControl(std::unique_ptr<TControl> control)
{
    controls_.push_back(std::move(control));
}

TControl* TForm::FindControl(const String& name) const
{
    for (const auto& control : controls_)
        if (control->Name == name)
            return control.get();
    return nullptr;
}

static std::unique_ptr<TControl> CreateControl(NativeWidget parent, const TControlDescription& d)
{
    switch (d.Kind) {
    case TControlKind::PaintBox:
        return std::make_unique<TPaintBox>(parent);
    case TControlKind::Label: {
        auto label = std::make_unique<TLabel>(parent);
        label->AutoSize = d.AutoSize;
        label->Caption = d.Text;
        return label;
    }
    case TControlKind::Image: {
        auto image = std::make_unique<TImage>(parent);
        image->AutoSize = d.AutoSize;
        image->Transparent = d.Transparent;
        if (d.Picture)
            image->LoadPicture(d.Picture);
        return image;
    }
    case TControlKind::BitBtn: {
        auto button = std::make_unique<TBitBtn>(parent);
        button->Caption = d.Text;
        return button;
    }
    case TControlKind::Edit: {
        auto edit = std::make_unique<TEdit>(parent);
        edit->MaxLength = d.MaxLength;
        edit->Text = d.Text;
        return edit;
    }
    }
    return nullptr;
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

    for (const TControlDescription& c : d.Controls) {
        std::unique_ptr<TControl> control = CreateControl(Widget(), c);
        control->Name = c.Name;
        control->Owner = this;
        control->Font->Assign(c.ParentFont ? d.Font : c.Font);
        // A control sized to its content takes its size from the content,
        // not from the description.
        control->Left = c.Left;
        control->Top = c.Top;
        if (!c.AutoSize) {
            control->Width = c.Width;
            control->Height = c.Height;
        }
        // The name assistive technology reads: an annotation for every
        // control, and the window text where that is no value (the grid
        // area's table and the picture take their names from it).
        if (c.AccessibleName) {
            SetAccessibleName(Hwnd(control.get()), c.AccessibleName);
            if (!dynamic_cast<TEdit*>(control.get()))
                SetWindowTextW(Hwnd(control.get()), Widen(c.AccessibleName).c_str());
        }
        if (auto* win = dynamic_cast<TWinControl*>(control.get())) {
            win->TabOrder = c.TabOrder;
            win->TabStop = c.TabStop;
            win->ShowHint = c.ShowHint;
        }
        controls_.push_back(std::move(control));
    }
}
