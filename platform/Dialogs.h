// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

// A modal message without an icon, with one OK button, captioned with the
// application's title. It is centred, frame and all, on the work area (the
// monitor without its task bars and docks) of the monitor that holds the
// window it belongs to, or of the primary monitor when there is none; a
// message larger than that area keeps its top-left corner on it. Returns
// once it is dismissed.
void ShowMessage(const String& text);
