// SPDX-License-Identifier: MIT
#include "platform/DescribedControl.h"

#include "platform/Buttons.h"
#include "platform/Edit.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"

namespace {

// Sets only what is particular to the kind; CreateDescribedControl applies the name, font, place
// and focus settings to the result.
std::unique_ptr<TControl> CreateOfKind(NativeWidget parent, const TControlDescription& d)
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
        // The limit goes in before the text, because the Text setter cuts to the MaxLength in
        // force: with a limit of 3, "12345" is stored as "123". With 0 the text goes in whole.
        edit->MaxLength = d.MaxLength;
        edit->Text = d.Text;
        return edit;
    }
    }
    // Each kind returns above, so a new one needs its own case: the caller uses the result without
    // testing it.
    return nullptr;
}

} // namespace

std::unique_ptr<TControl> CreateDescribedControl(
    NativeWidget parent, const TControlDescription& d, const TFontData& formFont)
{
    std::unique_ptr<TControl> control = CreateOfKind(parent, d);
    control->Name = d.Name;
    // Assign copies the values, so the control keeps its own copy even when it takes the form's
    // font.
    control->Font->Assign(d.ParentFont ? formFont : d.Font);
    // A control sized to its content takes its size from the content, not
    // from the description.
    control->Left = d.Left;
    control->Top = d.Top;
    if (!d.AutoSize) {
        control->Width = d.Width;
        control->Height = d.Height;
    }
    if (d.AccessibleName)
        control->SetAccessibleName(d.AccessibleName);
    // The cast gives null for a control that is not a TWinControl; its TabOrder and TabStop are
    // then ignored.
    if (auto* win = dynamic_cast<TWinControl*>(control.get())) {
        win->TabOrder = d.TabOrder;
        win->TabStop = d.TabStop;
    }
    return control;
}
