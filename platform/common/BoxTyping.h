// SPDX-License-Identifier: MIT
#pragma once

// How a typed character reaches a text box, on every toolkit: which keys
// type which character, how it is offered to OnKeyPress as an 8-bit
// character, and what becomes of what the handler gives back. For the form
// library's own sources only.

#include "platform/Controls.h"

#include <cstdint>
#include <optional>

namespace BoxTyping {

// The control character that a key without text of its own types, as the
// desktop's keyboard layouts give it: Backspace 8 and, with Ctrl, 127;
// Return 13 and, with Ctrl, 10; Escape 27; Tab 9; Ctrl with a letter that
// letter's control character (Ctrl+A 1 to Ctrl+Z 26), and with [ \ ] 27 to
// 29. None for any other key (Delete, the arrows, Home, End, a digit with
// Ctrl), which types nothing and edits as the box's own key, or types its
// text.
inline std::optional<char> ControlCharacter(std::uint16_t key, bool ctrl)
{
    if (ctrl && key >= 'A' && key <= 'Z')
        return char(key - 'A' + 1);
    switch (key) {
    case VK_BACK:
        return ctrl ? '\x7f' : '\b';
    case VK_RETURN:
        return ctrl ? '\n' : '\r';
    case VK_ESCAPE:
        return '\x1b';
    case VK_TAB:
        return ctrl ? std::nullopt : std::optional<char>('\t');
    case VK_OEM_4:
    case VK_OEM_5:
    case VK_OEM_6:
        return ctrl ? std::optional<char>(char(0x1b + (key - VK_OEM_4))) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// The 8-bit character that a typed character (a UTF-16 unit) is offered as:
// one outside that range becomes '?', which no handler of ours lets through.
inline char Offered(char16_t typed)
{
    return typed < 256 ? char(typed) : '?';
}

// Whether a character may become part of the box's text: a control
// character never does, whatever lets it through.
inline bool Insertable(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u != 0x7f && !(u >= 0x80 && u < 0xa0);
}

// What the box does with a typed character once OnKeyPress has given back
// `key` for it (0: discarded).
enum class Outcome {
    Nothing, // discarded, or a control character: nothing changes
    Insert, // `key` goes in where the caret is, over a selection
    DeleteBack, // the character before the caret, or the selection, goes
};

// Only a backspace typed by the Backspace key itself deletes; one typed by
// Ctrl+H or committed by an input method (a Compose rule, a Unicode entry)
// does nothing, like every other control character let through (Return,
// Escape, Ctrl+Backspace's DEL, Ctrl with a letter): the box has no
// commands behind them.
inline Outcome AfterHandler(char key, bool byBackspaceKey)
{
    if (Insertable(key))
        return Outcome::Insert;
    return byBackspaceKey && key == '\b' ? Outcome::DeleteBack : Outcome::Nothing;
}

// The UTF-16 unit of an 8-bit character, as the box holds it.
inline char16_t Unit(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}

} // namespace BoxTyping
