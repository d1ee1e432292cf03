// SPDX-License-Identifier: MIT
#include "platform/SysUtils.h"

#include <charconv>

String IntToStr(std::uint32_t value)
{
    char digits[10];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return String(digits, result.ptr);
}

std::int32_t StrToInt(const String& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // The numbers this program reads have no sign: a minus sign would only
    // make a huge number of the unsigned value it is stored in.
    if (first != last && *first == '+')
        ++first;
    std::uint32_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude);
    if (first == last || *first < '0' || *first > '9' || error != std::errc() || end != last ||
        magnitude > 0x7fffffffu)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return std::int32_t(magnitude);
}
