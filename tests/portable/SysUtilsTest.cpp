// SPDX-License-Identifier: MIT
// The number conversions that the number box and the grid rest on.
#include "platform/SysUtils.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Written {
    const char* name;
    std::uint32_t value;
    const char* text;
};

// Failures name the row.
void PrintTo(const Written& row, std::ostream* out)
{
    *out << row.name;
}

// 4294967291 is 2^32 - 5, so a conversion that went through a signed 32-bit integer would write
// "-5" here.
const Written Writes[] = {
    {"Zero", 0, "0"},
    {"OneDigit", 7, "7"},
    {"NoSeparators", 999904379, "999904379"},
    {"UnsignedNoSign", 4294967291u, "4294967291"},
    {"Largest", 4294967295u, "4294967295"},
};

class IntToStrRow : public testing::TestWithParam<Written> { };

TEST_P(IntToStrRow, WritesPlainDigits)
{
    EXPECT_EQ(IntToStr(GetParam().value), GetParam().text);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(IntToStr, IntToStrRow, testing::ValuesIn(Writes),
    [](const testing::TestParamInfo<Written>& row) { return std::string(row.param.name); });

struct Read {
    const char* name;
    const char* text;
    bool valid;
    // Compared only where `valid` is true; the refused rows just put 0 here.
    std::int32_t value;
};

// Found by argument-dependent lookup, so it must stay in the namespace of `Read`.
void PrintTo(const Read& row, std::ostream* out)
{
    *out << row.name;
}

// A minus sign is refused even where the value would fit 32 bits (-5, -2147483648), while a plus
// sign is read.
const Read Reads[] = {
    {"Digits", "1000", true, 1000},
    {"LeadingZeros", "0007", true, 7},
    {"NineNines", "999999999", true, 999999999},
    {"PlusSign", "+12", true, 12},
    {"MinusSign", "-5", false, 0},
    {"MinusZero", "-0", false, 0},
    {"Int32Max", "2147483647", true, 2147483647},
    {"Int32Min", "-2147483648", false, 0},
    {"PastInt32Max", "2147483648", false, 0},
    {"Empty", "", false, 0},
    {"SignAlone", "-", false, 0},
    {"Letters", "abc", false, 0},
    {"InnerSpace", "12 34", false, 0},
    {"LeadingSpace", " 12", false, 0},
    {"TrailingSpace", "12 ", false, 0},
    {"TwoSigns", "--5", false, 0},
    {"Dot", "1.5", false, 0},
    {"Hex", "0x10", false, 0},
};

class StrToIntRow : public testing::TestWithParam<Read> { };

TEST_P(StrToIntRow, ReadsOrQuotesTheText)
{
    const Read& row = GetParam();
    if (row.valid) {
        EXPECT_EQ(StrToInt(row.text), row.value);
        return;
    }
    // Caught by hand, not with EXPECT_THROW, because the message is checked too; an exception of
    // another type leaves the body and fails the test.
    try {
        StrToInt(row.text);
        FAIL() << "no conversion error";
    } catch (const EConvertError& error) {
        // The text is quoted untrimmed: " 12" must give "' 12' is not a valid integer value".
        EXPECT_EQ(error.Message(), "'" + std::string(row.text) + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(StrToInt, StrToIntRow, testing::ValuesIn(Reads),
    [](const testing::TestParamInfo<Read>& row) { return std::string(row.param.name); });

} // namespace
