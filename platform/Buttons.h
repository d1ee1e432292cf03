// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Controls.h"

// A push button whose caption is drawn in its font and font colour.
class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(NativeWidget parent);

    TProperty<String> Caption;
    TNotifyEvent OnClick;

    // Clicks the button as the user would.
    void Click();

protected:
    void FontChanged() override;
};
