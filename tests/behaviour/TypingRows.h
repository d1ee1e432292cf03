// SPDX-License-Identifier: MIT
#pragma once

// What typing in the number box does, as one table of cases that every
// toolkit's suite runs with the same rows: the box holds "12" with the
// caret after it and StartNumber is 7; the keys are pressed and released in
// turn; then the box holds `text` and StartNumber is `startNumber`. No
// toolkit in it.

#include <cstdint>
#include <string>
#include <vector>

namespace Behaviour {

// One key pressed and released: its code (as the form library names keys:
// a digit or a capital letter for its key, else a TVirtualKey), the text it
// types with no Ctrl or Alt held ('\0' for none), and the modifiers.
struct Stroke {
    std::uint16_t code = 0;
    char16_t text = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

struct TypingRow {
    std::string name;
    std::vector<Stroke> keys;
    std::string text;
    std::uint32_t startNumber = 0;
};

const std::vector<TypingRow>& TypingRows();

} // namespace Behaviour
