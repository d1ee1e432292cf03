// SPDX-License-Identifier: MIT
#pragma once

// How a typed character reaches a text box, on either toolkit: it is offered
// to OnKeyPress as an 8-bit character, and what may go into the box's text
// is decided here. For the form library's own sources only.

namespace BoxTyping {

// The 8-bit character that a typed character (a UTF-16 unit) is offered as:
// one outside that range becomes '?', which no handler of ours lets through.
inline char Offered(char16_t typed)
{
    return typed < 256 ? char(typed) : '?';
}

// Whether a character may become part of the box's text: a control
// character never does, whatever lets it through. A committed backspace
// (from a Compose rule or an input method's Unicode entry) is therefore
// discarded; only the Backspace key deletes.
inline bool Insertable(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u != 0x7f && !(u >= 0x80 && u < 0xa0);
}

// The UTF-16 unit of an 8-bit character, as the box holds it.
inline char16_t Unit(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}

} // namespace BoxTyping
