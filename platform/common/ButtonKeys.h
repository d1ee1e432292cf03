// SPDX-License-Identifier: MIT
#pragma once

// What a key does to a focused button, the same on every toolkit. For the
// form library's own sources only.

#include "platform/Buttons.h"

#include <cstdint>

namespace ButtonKeys {

enum class Action {
    None, // the toolkit's own button handles it (Space clicks on its release)
    Click,
    FocusNext,
    FocusPrevious,
};

// Right and Down move the focus on to the form's next focusable control,
// Left and Up back, in tab order and whether or not they are tab stops; not
// while Alt is held, when they do nothing. Return clicks the button, as
// Space does (Alt with Return is a command, not a click).
inline Action Pressed(std::uint16_t key, bool alt)
{
    switch (key) {
    case VK_RIGHT:
    case VK_DOWN:
        return alt ? Action::None : Action::FocusNext;
    case VK_LEFT:
    case VK_UP:
        return alt ? Action::None : Action::FocusPrevious;
    case VK_RETURN:
        return alt ? Action::None : Action::Click;
    default:
        return Action::None;
    }
}

// Does what Pressed decided; true where the key was the button's.
inline bool Act(TBitBtn& button, std::uint16_t key, bool alt)
{
    switch (Pressed(key, alt)) {
    case Action::Click:
        button.Click();
        return true;
    case Action::FocusNext:
        button.SelectNext(true);
        return true;
    case Action::FocusPrevious:
        button.SelectNext(false);
        return true;
    case Action::None:
        // An arrow with Alt held is the button's still: it does nothing.
        return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
    }
    return false;
}

} // namespace ButtonKeys
