// SPDX-License-Identifier: MIT
#pragma once

#include "Graphics.h"

#include <cstdint>
#include <stdexcept>

// The base of the errors this layer raises; a handler that lets one escape
// has it reported by the application (TApplication::HandleException).
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Plain decimal digits: no sign, separators or leading zeros.
String IntToStr(std::uint32_t value);

// An optional sign followed by decimal digits, within the signed 32-bit
// range; anything else raises EConvertError quoting the text.
std::int32_t StrToInt(const String& text);
