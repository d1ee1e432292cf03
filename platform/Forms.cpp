// SPDX-License-Identifier: MIT
// What a form does the same way on either toolkit.
#include "Forms.h"

void TForm::DoCreate()
{
    Dispatch([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

TControl* TForm::FindControl(const String& name) const
{
    for (const auto& control : controls_)
        if (control->Name == name)
            return control.get();
    return nullptr;
}
