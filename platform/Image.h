// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Controls.h"

// A picture built into the program.
class TImage : public TControl {
public:
    explicit TImage(NativeWidget parent);

    // Sizes the control to its picture.
    TField<bool> AutoSize {false};
    // Leaves out the pixels of the colour of the picture's bottom-left pixel,
    // so that the form's colour shows through.
    TField<bool> Transparent {false};

    // `name` is the picture's name among the program's built-in resources.
    void LoadPicture(const String& name);
};
