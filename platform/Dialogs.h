// SPDX-License-Identifier: MIT
#pragma once

#include "Graphics.h"

// A modal message without an icon, with one OK button, centred on the screen
// and captioned with the application's title. Returns once it is dismissed.
void ShowMessage(const String& text);
