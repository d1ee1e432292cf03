// SPDX-License-Identifier: MIT
#pragma once

// Opening the display, for the layer's own use.

#include <memory>

class QApplication;
struct StartTexts;

// Starts the toolkit on the display the environment names. When that cannot
// be opened, writes exactly one line to standard error, saying which display
// and why where the toolkit or Xlib said so, and ends the program with
// status 1: what they would print meanwhile is held back and folded into
// that line, and printed as it was when the display opens after all. A
// screen of too few colours for the toolkit (8 bits) is refused the same
// way. The line starts with `texts.prefix`, and ends with
// `texts.noWaylandPlugin` where Wayland was to be used and Qt has no plugin
// for it. No session manager is connected to.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, const StartTexts& texts);
