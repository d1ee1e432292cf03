// SPDX-License-Identifier: MIT
// The rules that keep the captions and the link readable on whatever
// background the desktop's scheme gives them.
#include "platform/Colours.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

constexpr TColor White = RGB(255, 255, 255);

// Luminance as accessibility guidelines define it, written apart from the
// code under test.
double Luminance(TColor c)
{
    const auto linear = [](unsigned byte) {
        const double s = byte / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((c >> 16) & 0xff) + 0.7152 * linear((c >> 8) & 0xff) + 0.0722 * linear(c & 0xff);
}

TColor Grey(std::uint8_t v)
{
    return RGB(v, v, v);
}

TEST(ContrastRatio, SpansOneToTwentyOne)
{
    EXPECT_NEAR(ContrastRatio(clBlack, White), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(White, clBlack), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clRed, clRed), 1.0, 1e-9);
    // Mid grey lies near the middle of the ratio's scale on both sides.
    EXPECT_NEAR(ContrastRatio(Grey(119), White), 4.48, 0.01);
}

enum class Change { Kept, Lighter, Darker };

struct Ink {
    const char* name;
    TColor ink, background;
    double ratio;
    Change change;
};

// Failures name the row.
void PrintTo(const Ink& row, std::ostream* out)
{
    *out << row.name;
}

const Ink Inks[] = {
    {"BlackOnWhiteKept", clBlack, White, BodyTextContrast, Change::Kept},
    {"BlueOnButtonFaceKept", clBlue, Grey(240), BodyTextContrast, Change::Kept},
    {"RedOnLightFaceKeptForLargeText", clRed, Grey(240), LargeTextContrast, Change::Kept},
    {"BlueOnBlackLightened", clBlue, clBlack, BodyTextContrast, Change::Lighter},
    {"GreenOnDarkFaceLightened", clGreen, Grey(0x35), LargeTextContrast, Change::Lighter},
    {"RedOnDarkFaceLightened", clRed, Grey(0x35), BodyTextContrast, Change::Lighter},
    {"YellowOnWhiteDarkened", RGB(255, 255, 0), White, BodyTextContrast, Change::Darker},
    {"GreenOnLightFaceKept", clGreen, Grey(240), BodyTextContrast, Change::Kept},
    {"LightGreenOnLightFaceDarkened", RGB(0, 170, 0), Grey(240), BodyTextContrast, Change::Darker},
    {"GreyOnMidGreyDarkened", Grey(150), Grey(128), LargeTextContrast, Change::Darker},
};

class ReadableOnRow : public testing::TestWithParam<Ink> { };

TEST_P(ReadableOnRow, ReachesTheRatioTheRightWay)
{
    const Ink& row = GetParam();
    const TColor result = ReadableOn(row.ink, row.background, row.ratio);
    EXPECT_GE(ContrastRatio(result, row.background), row.ratio);
    switch (row.change) {
    case Change::Kept:
        EXPECT_EQ(result, row.ink);
        break;
    case Change::Lighter:
        EXPECT_GT(Luminance(result), Luminance(row.ink));
        break;
    case Change::Darker:
        EXPECT_LT(Luminance(result), Luminance(row.ink));
        break;
    }
    // A shade, not another colour: the strongest channel stays the ink's.
    const auto strongest = [](TColor c) {
        const unsigned r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
        return r >= g && r >= b ? 0 : g >= b ? 1 : 2;
    };
    if (row.change != Change::Kept && result != clBlack && result != White) {
        EXPECT_EQ(strongest(result), strongest(row.ink));
    }
}

INSTANTIATE_TEST_SUITE_P(ReadableOn, ReadableOnRow, testing::ValuesIn(Inks),
    [](const testing::TestParamInfo<Ink>& row) { return std::string(row.param.name); });

// A button's face is shaded up to half as light again: the caption must
// read on both ends. Faces of light and dark schemes, and a coloured one.
struct Face {
    const char* name;
    TColor ink, face, lighter;
    bool kept;
};

void PrintTo(const Face& row, std::ostream* out)
{
    *out << row.name;
}

const Face Faces[] = {
    {"RedOnLightGrey", clRed, Grey(240), White, true},
    {"GreenOnLightGrey", clGreen, Grey(239), White, true},
    {"RedOnDarkGrey", clRed, Grey(0x30), Grey(0x48), false},
    {"GreenOnDarkGrey", clGreen, Grey(0x30), Grey(0x48), false},
    {"GreenOnNavy", clGreen, RGB(0, 0, 128), RGB(0, 0, 192), false},
};

class ReadableOnButtonRow : public testing::TestWithParam<Face> { };

// Where the desktop asks for no high contrast, a caption keeps its own
// colour unless the face would all but swallow it: 3:1 on both ends.
TEST_P(ReadableOnButtonRow, ReadsOnFaceAndItsLighterShade)
{
    const Face& row = GetParam();
    TFontData font;
    font.Height = 15;
    font.Style = {fsBold};
    font.Color = row.ink;
    ASSERT_FALSE(HighContrastAsked());
    EXPECT_EQ(CaptionContrast(font), LargeTextContrast);
    const TColor caption = ReadableOnButton(font, row.face);
    EXPECT_GE(ContrastRatio(caption, row.face), LargeTextContrast);
    EXPECT_GE(ContrastRatio(caption, row.lighter), LargeTextContrast);
    if (row.kept) {
        EXPECT_EQ(caption, row.ink);
    } else {
        EXPECT_NE(caption, row.ink);
    }
}

// Large text as the guidelines define it: 14 points bold or 18 points, at
// 96 pixels an inch.
struct Size {
    const char* name;
    int height;
    bool bold;
    double needed;
};

void PrintTo(const Size& row, std::ostream* out)
{
    *out << row.name;
}

const Size Sizes[] = {
    {"Bold13", 13, true, BodyTextContrast},
    {"Bold15", 15, true, BodyTextContrast},
    {"Bold18", 18, true, BodyTextContrast},
    {"Bold19", 19, true, LargeTextContrast},
    {"Regular19", 19, false, BodyTextContrast},
    {"Regular23", 23, false, BodyTextContrast},
    {"Regular24", 24, false, LargeTextContrast},
};

class ContrastForRow : public testing::TestWithParam<Size> { };

TEST_P(ContrastForRow, LargeOnlyFrom14PointsBoldOr18Points)
{
    const Size& row = GetParam();
    TFontData font;
    font.Height = row.height;
    font.Style = row.bold ? TFontStyles {fsBold} : TFontStyles {};
    EXPECT_EQ(ContrastFor(font), row.needed);
}

INSTANTIATE_TEST_SUITE_P(ContrastFor, ContrastForRow, testing::ValuesIn(Sizes),
    [](const testing::TestParamInfo<Size>& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(ReadableOnButton, ReadableOnButtonRow, testing::ValuesIn(Faces),
    [](const testing::TestParamInfo<Face>& row) { return std::string(row.param.name); });

} // namespace
