// SPDX-License-Identifier: MIT
#include "tests/behaviour/TypingRows.h"

#include "platform/Controls.h"

namespace Behaviour {

namespace {

// The key that types `c` on a US layout, with Shift where it needs it.
Stroke Char(char c)
{
    Stroke s;
    // Through unsigned char, so that a byte above 127 is not sign-extended: 0xE9 stays 0xE9 rather
    // than becoming 0xFFE9.
    s.text = char16_t(static_cast<unsigned char>(c));
    if (c >= '0' && c <= '9') {
        s.code = std::uint16_t(c);
    } else if (c >= 'a' && c <= 'z') {
        // Letter keys are coded by their capitals: 'a' gets code 65 and keeps the text "a".
        s.code = std::uint16_t(c - 'a' + 'A');
    } else {
        switch (c) {
        case ' ': s.code = VK_SPACE; break;
        case '-': s.code = VK_OEM_MINUS; break;
        case '.': s.code = VK_OEM_PERIOD; break;
        case '/': s.code = VK_OEM_2; break;
        // On a US layout the plus sign and the colon are the shifted characters of their keys.
        case '+': s.code = VK_OEM_PLUS; s.shift = true; break;
        case ':': s.code = VK_OEM_1; s.shift = true; break;
        // Any other character carries its text alone, with the code left as Stroke starts it.
        // Capital letters end up here too, without Shift.
        default: break;
        }
    }
    return s;
}

std::vector<Stroke> Typed(const char* text)
{
    std::vector<Stroke> keys;
    for (const char* c = text; *c; ++c)
        keys.push_back(Char(*c));
    return keys;
}

// A key that types no text of its own (or whose text the modifiers change).
Stroke Key(std::uint16_t code, bool ctrl = false, bool alt = false, bool shift = false)
{
    Stroke s;
    s.code = code;
    s.ctrl = ctrl;
    s.alt = alt;
    s.shift = shift;
    // The text ignores Ctrl and Alt: Key('A', true) carries "a" with ctrl set. Shift changes
    // letters only, and keys such as Home or Backspace get no text.
    if (code == VK_SPACE)
        s.text = u' ';
    else if (code >= '0' && code <= '9')
        s.text = char16_t(code);
    else if (code >= 'A' && code <= 'Z')
        s.text = char16_t(shift ? code : code - 'A' + 'a');
    return s;
}

// Lets a row put editing keys before typed text: the strokes of `text` are appended in order to
// the copy received.
std::vector<Stroke> Then(std::vector<Stroke> keys, const char* text)
{
    for (const Stroke& s : Typed(text))
        keys.push_back(s);
    return keys;
}

} // namespace

// Each row holds a name, the strokes, and the text and number expected afterwards. The rows assume
// a box that holds 12 with the caret at its end, which is why typing 3 gives 123 and Delete
// changes nothing.
const std::vector<TypingRow>& TypingRows()
{
    // The limit of nine characters explains the long rows: after 12 only seven of the eleven typed
    // digits fit, giving 123456789. Two backspaces empty the box, which refills with 2, so eight
    // of the nine nines fit. Shift+Home selects the 12 instead, and all nine replace it. A result
    // of 2 can come about in two ways: Home and Delete remove just the 1, while Ctrl+Delete
    // removes the whole word and the box refills.
    static const std::vector<TypingRow> rows = {
        {"a digit", Typed("3"), "123", 123},
        {"digits", Typed("0456"), "120456", 120456},
        {"a letter", Typed("a"), "12", 12},
        {"a space", Typed(" "), "12", 12},
        {"a minus sign", Typed("-"), "12", 12},
        {"a dot", Typed("."), "12", 12},
        {"a plus sign", Typed("+"), "12", 12},
        // The neighbours of the digits in the character set.
        {"a slash, just before 0", Typed("/"), "12", 12},
        {"a colon, just after 9", Typed(":"), "12", 12},
        {"letters among digits", Typed("3x4y"), "1234", 1234},
        {"no more than nine", Typed("34567890123"), "123456789", 123456789},
        {"nine nines over a selection", Then({Key(VK_HOME, false, false, true)}, "999999999"), "999999999",
            999999999},
        {"backspace", {Key(VK_BACK)}, "1", 1},
        {"emptied box refills with 2 before typing", Then({Key(VK_BACK), Key(VK_BACK)}, "999999999"),
            "299999999", 299999999},
        {"backspace to empty gives 2", {Key(VK_BACK), Key(VK_BACK)}, "2", 2},
        {"delete at the end", {Key(VK_DELETE)}, "12", 12},
        {"home then delete", {Key(VK_HOME), Key(VK_DELETE)}, "2", 2},
        {"left then a digit", Then({Key(VK_LEFT)}, "0"), "102", 102},
        {"shift alone", {Key(VK_SHIFT)}, "12", 12},
        {"return", {Key(VK_RETURN)}, "12", 12},
        {"tab", {Key(VK_TAB)}, "12", 12},
        {"escape", {Key(VK_ESCAPE)}, "12", 12},
        {"ctrl+a types a control character, selects nothing", Then({Key('A', true)}, "5"), "125", 125},
        {"ctrl+v types a control character, pastes nothing", {Key('V', true)}, "12", 12},
        {"alt with a letter is a command, types nothing", {Key('A', false, true)}, "12", 12},
        {"alt with a digit types nothing", {Key('5', false, true)}, "12", 12},
        {"alt+shift with a letter types nothing", {Key('X', false, true, true)}, "12", 12},
        {"ctrl+h is discarded like the others", {Key('H', true)}, "12", 12},
        // The box's own word and line commands act past no handler: each
        // types a control character, which is discarded.
        {"ctrl+backspace types DEL, deletes no word", {Key(VK_BACK, true)}, "12", 12},
        {"ctrl+k deletes nothing to the end", {Key(VK_HOME), Key('K', true)}, "12", 12},
        {"ctrl+u deletes nothing to the start", {Key('U', true)}, "12", 12},
        {"ctrl+w deletes no word", {Key('W', true)}, "12", 12},
        {"ctrl+return types a line feed, discarded", {Key(VK_RETURN, true)}, "12", 12},
        {"ctrl with a digit types nothing", {Key('5', true)}, "12", 12},
        {"ctrl+delete at the start deletes the word after", {Key(VK_HOME), Key(VK_DELETE, true)}, "2", 2},
    };
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    return rows;
}

} // namespace Behaviour
