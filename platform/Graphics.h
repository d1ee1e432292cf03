// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Property.h"

#include <cstdint>
#include <initializer_list>
#include <string>

using String = std::string;

// 0x00RRGGBB for a plain colour; the high bit marks a colour of the desktop's
// scheme, looked up when it is used.
using TColor = std::uint32_t;

// Fills the low 24 bits only, so a plain colour never carries the scheme mark: RGB(0, 128, 0) is
// 0x00008000.
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (TColor(r) << 16) | (TColor(g) << 8) | TColor(b);
}

constexpr TColor clSystemColor = 0x80000000u;
// The mark and a number in the low bits: 0x8000000F. ColorToRGB turns it into a plain colour, so
// its channels mean nothing before that.
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clBlue = RGB(0, 0, 255);

// One bit each, so styles combine in a byte: bold and underline make 5.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles)
    {
        // Bits are merged, so order and repeats make no difference, and an empty list equals the
        // default.
        for (TFontStyle s : styles)
            bits_ |= s;
    }
    constexpr bool Contains(TFontStyle s) const { return (bits_ & s) != 0; }
    constexpr bool operator==(const TFontStyles&) const = default;

private:
    std::uint8_t bits_ = 0;
};

enum TFontCharset : std::uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

// Height is the character height in pixels (the em size, without leading).
struct TFontData {
    String Name = "MS Sans Serif";
    int Height = 11;
    TFontStyles Style;
    TFontCharset Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    // Compares every field, colour included, so two fonts that differ only in colour are unequal.
    bool operator==(const TFontData&) const = default;
};

class TFont {
public:
    TFont();
    TField<String> Name;
    TField<int> Height;
    TField<TFontStyles> Style;
    TField<TFontCharset> Charset;
    TField<TColor> Color;

    void Assign(const TFontData& data);
    // Goes through a copy of the other font's values, so assigning a font to itself keeps them,
    // though it still notifies.
    void Assign(const TFont& other) { Assign(other.Data()); }
    TFontData Data() const;
    // Called after any field changed.
    void SetOnChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    // Holds one callback; SetOnChange replaces the one before. While it is empty, changes go
    // unreported.
    std::function<void()> changed_;
};

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

struct TBrush {
    TField<TBrushStyle> Style {bsSolid};
    TField<TColor> Color {RGB(255, 255, 255)};
};

struct TPen {
    TField<TColor> Color {clBlack};
    TField<int> Width {1};
};
