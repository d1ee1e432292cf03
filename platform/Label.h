// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Controls.h"

// A line of text drawn in its font on the form's background.
class TLabel : public TControl {
public:
    explicit TLabel(NativeWidget parent);

    TProperty<String> Caption;
    // Sizes the label to its caption in its font.
    TField<bool> AutoSize {false};

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseUp;

    void AdjustSize();

protected:
    void FontChanged() override;

private:
    String caption_;
};
