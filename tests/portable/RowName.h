// SPDX-License-Identifier: MIT
#pragma once

// A table row's name as GoogleTest takes it for a test's name: its letters
// and digits, anything else an underscore.

#include <cctype>
#include <string>

inline std::string RowName(const std::string& name)
{
    std::string kept;
    for (const char c : name)
        kept += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return kept;
}
