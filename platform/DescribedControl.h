// SPDX-License-Identifier: MIT
#pragma once

// A control of a stored description, made the same way on either toolkit.

#include "platform/Controls.h"
#include "platform/Description.h"

#include <memory>

// Makes the control that `description` describes as a child of `parent`,
// with its kind's own settings, its font (the form's, `formFont`, unless it
// has one of its own), place, size, accessible name and focus settings.
std::unique_ptr<TControl> CreateDescribedControl(
    NativeWidget parent, const TControlDescription& description, const TFontData& formFont);
