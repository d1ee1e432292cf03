// SPDX-License-Identifier: MIT
#include "SysUtils.h"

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
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // Magnitude as unsigned, so that -2147483648 is accepted.
    std::uint32_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude);
    const std::uint32_t limit = negative ? 0x80000000u : 0x7fffffffu;
    if (first == last || *first < '0' || *first > '9' || error != std::errc() || end != last ||
        magnitude > limit)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return negative ? std::int32_t(-std::int64_t(magnitude)) : std::int32_t(magnitude);
}
