// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Description.h"

#include <memory>
#include <vector>

// The toolkit's window behind a form, made by each implementation
// (common/FormPeer.h).
class FormPeer;

// A top-level window and the controls it owns.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;

    TProperty<String> Caption;
    // Width is the outer width, the window manager's frame included; height
    // and the client sizes are those of the client area.
    TProperty<int> Width;
    TProperty<int> ClientWidth;
    TProperty<int> ClientHeight;
    TProperty<int> Left;
    TProperty<int> Top;
    TField<TColor> Color {clBtnFace};
    TFont* const Font;
    // Valid inside OnPaint.
    TCanvas* const Canvas;

    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;

    void Show();

    // Creates the controls of the description and sets the window's properties.
    void ReadDescription(const TFormDescription& description);
    TControl* FindControl(const String& name) const;
    template <class C> C* Find(const String& name) const { return dynamic_cast<C*>(FindControl(name)); }

    // Runs OnCreate; the application calls it once the form is constructed.
    void DoCreate();

    // For this layer and its tests only.
    NativeWidget Widget() const;

private:
    std::unique_ptr<FormPeer> peer_;
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TCanvas> canvas_;
    std::vector<std::unique_ptr<TControl>> controls_;
};
