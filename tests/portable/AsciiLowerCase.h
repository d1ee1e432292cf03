// SPDX-License-Identifier: MIT
#pragma once

// Lower case as the tests' own message peers give it: ASCII letters only,
// which is all their titles hold.

#include "platform/Graphics.h"

#include <cctype>

inline String AsciiLowerCase(const String& text)
{
    String lower = text;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
