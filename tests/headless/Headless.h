// SPDX-License-Identifier: MIT
#pragma once

// A form library's toolkit of the tests' own, with no windows at all: each
// native control is a plain record, each drawing area a buffer of pixels,
// each message a line in a list, and input is handed to the controls by
// the test. The whole program runs on it, rules and all, since every rule
// lives above the peers it fills. For the tests only.

#include "platform/Buttons.h"
#include "platform/Edit.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Headless {

// The screen every form is placed on, and what its task bar leaves.
struct Screen {
    int width = 1280, height = 1024;
    int workLeft = 0, workTop = 0, workWidth = 1280, workHeight = 1024;
};
void SetScreen(const Screen& screen);
// The frame every window gets: its sides and its title bar.
constexpr int FrameSide = 4;
constexpr int TitleBar = 24;

// A form's outer place on the screen.
struct Place {
    int left = 0, top = 0;
};
Place PlaceOf(const TForm& form);

// The messages shown, in order, each while it was open: `whileOpen` runs
// inside each (once), before it is dismissed.
struct Message {
    std::string title, text;
    int openAt = 0;
};
std::vector<Message>& Messages();
void WhileNextMessageOpen(std::function<void()> then);
// Runs what the event loop holds (messages put off until a repaint ended).
void RunPosted();

// The desktop repaints the form and every control on it, as when it is
// first shown or uncovered.
void Repaint(TForm& form);

// Input, as the desktop hands it over. A key: its code (TVirtualKey, a
// digit or a capital letter), the text it types without Ctrl ('\0' for
// none), and the modifiers held.
struct Key {
    std::uint16_t code = 0;
    char16_t text = 0;
    bool ctrl = false, alt = false, shift = false;
};
void Press(TWinControl& control, const Key& key);
void Release(TWinControl& control, const Key& key);
// Text an input method commits in a box.
void Commit(TEdit& edit, const std::u16string& text);
// Text pasted in a box, as the box's menu or Shift+Insert put it: where
// the caret is, over the selection, unfiltered, cut to the box's length.
void Paste(TEdit& edit, const std::string& text);
// A click of the left button on a control (a press and a release inside);
// on a label also a double click, and the pointer coming and going.
void Click(TControl& control);
void DoubleClick(TLabel& label);
void PointerOver(TLabel& label, bool over);
// Which control has the focus, if any.
TWinControl* Focused();

// The addresses the shell was asked to open.
std::vector<std::string>& ShellRequests();

// The area's pixels, 0x00RRGGBB, row by row, as its canvas drew them.
std::uint32_t PixelAt(const TPaintBox& box, int x, int y);
std::uint32_t PixelAt(const TForm& form, int x, int y);

// Forgets the messages, the requests and what the loop holds, and resets
// the message gate: a test's clean-up.
void Reset();

} // namespace Headless
