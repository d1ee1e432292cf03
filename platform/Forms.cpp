// SPDX-License-Identifier: MIT
// What a form does the same way on either toolkit.
#include "platform/Forms.h"

#include "platform/DescribedControl.h"
#include "platform/common/FormPeer.h"

// Members are built in the order of their declaration. The property functions reach peer_ only
// when called, so they can be made before it; Font and Canvas already exist when NewFormPeer
// receives the form, but controls_ does not.
TForm::TForm()
    : Caption([this] { return peer_->Caption(); }, [this](const String& v) { peer_->SetCaption(v); })
    , Width([this] { return peer_->OuterWidth(); }, [this](int v) { peer_->SetOuterWidth(v); })
    , ClientWidth([this] { return peer_->ClientWidth(); },
          [this](int v) { peer_->SetClientSize(v, peer_->ClientHeight()); })
    , ClientHeight([this] { return peer_->ClientHeight(); }, [this](int v) { peer_->SetClientHeight(v); })
    , Left([this] { return peer_->TopLeft().left; }, [this](int v) { peer_->Move(v, peer_->TopLeft().top); })
    , Top([this] { return peer_->TopLeft().top; }, [this](int v) { peer_->Move(peer_->TopLeft().left, v); })
    , Font(new TFont)
    , Canvas(new TCanvas)
    , peer_(NewFormPeer(*this))
    , font_(Font)
    , canvas_(Canvas)
{
    // Set only now, since both callbacks go through peer_.
    Color.SetOnChange([this] { peer_->ColorChanged(); });
    Font->SetOnChange([this] { peer_->FontChanged(); });
}

TForm::~TForm()
{
    // The controls' windows go before the form's.
    controls_.clear();
}

NativeWidget TForm::Widget() const
{
    return peer_->Native();
}

void TForm::Show()
{
    peer_->Show();
}

// The window is set up before its controls are made as children of its native widget. Controls are
// appended, so a second call would add another set beside the first.
void TForm::ReadDescription(const TFormDescription& d)
{
    peer_->SetFrame(d);
    Caption = d.Caption;
    Color = d.Color;
    Font->Assign(d.Font);
    peer_->Move(d.Left, d.Top);
    peer_->SetFixed(d.BorderStyle == bsSingle);
    peer_->SetCentred(d.Position == poScreenCenter);
    peer_->SetClientSize(d.ClientWidth, d.ClientHeight);

    for (const TControlDescription& c : d.Controls)
        controls_.push_back(CreateDescribedControl(Widget(), c, d.Font));
}

void TForm::DoCreate()
{
    // Through Dispatch, an exception from OnCreate is reported and does not reach the caller.
    Dispatch([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

// Compares names exactly, in order of creation, so the first of two equal names wins. Null when
// none matches, which Find passes on.
TControl* TForm::FindControl(const String& name) const
{
    for (const auto& control : controls_)
        if (control->Name == name)
            return control.get();
    return nullptr;
}
