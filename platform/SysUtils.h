// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <cstdint>
#include <stdexcept>

// The base of the errors this layer raises. One that escapes an event
// handler ends that handler alone and is shown to the user in an error
// message with its Message() (see Dispatch in Controls.h).
class Exception : public std::runtime_error {
public:
    explicit Exception(const String& message)
        : std::runtime_error(message)
        , message_(message)
    {
    }
    // The whole message; what() ends at a NUL that quoted text may hold.
    const String& Message() const { return message_; }

private:
    String message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Plain decimal digits: no sign, separators or leading zeros.
String IntToStr(std::uint32_t value);

// Decimal digits, optionally after a plus sign, up to 2147483647; anything
// else, a minus sign included, raises EConvertError quoting the text.
std::int32_t StrToInt(const String& text);
