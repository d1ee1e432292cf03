// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

// A modal message without an icon, with one OK button, captioned with the
// application's title. It is centred, frame and all, on the monitor that
// holds the window it belongs to, or on the primary monitor when there is
// none, and kept clear of that monitor's task bars and docks; a message
// larger than what they leave keeps its top-left corner on it. Returns once
// it is dismissed where the toolkit's box runs a loop of its own (the
// desktops'); elsewhere as soon as it is shown, nothing acting under it
// until it is dismissed.
void ShowMessage(const String& text);
