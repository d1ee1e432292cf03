// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Controls.h"

// A one-line text box.
class TEdit : public TWinControl {
public:
    explicit TEdit(NativeWidget parent);

    TProperty<String> Text;
    // The most characters the box holds, typed or pasted; 0 is no limit.
    TProperty<int> MaxLength;

    // For each character typed; setting Key to 0 discards it. Keys that type
    // no character (Delete, arrows, Home, End) edit the box without it.
    TKeyPressEvent OnKeyPress;
    // Once for each key released while the box has the focus, modifiers
    // included; not for auto-repeat, nor for a key pressed elsewhere.
    TKeyEvent OnKeyUp;

protected:
    void FontChanged() override;
};
