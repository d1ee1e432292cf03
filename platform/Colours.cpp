// SPDX-License-Identifier: MIT
#include "platform/Colours.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    double r, g, b; // 0 to 1
};

Rgb Channels(TColor c)
{
    c = ColorToRGB(c);
    return {((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0};
}

TColor FromChannels(const Rgb& c)
{
    const auto byte = [](double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return RGB(byte(c.r), byte(c.g), byte(c.b));
}

double Luminance(TColor colour)
{
    const auto linear = [](double s) {
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const Rgb c = Channels(colour);
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Hue in sixths of a turn (0 to 6), and the chroma, largest and smallest
// channel that hue, saturation and lightness or value are made of.
struct HueParts {
    double hue, max, min;
};

HueParts Hue(const Rgb& c)
{
    const double max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    const double chroma = max - min;
    double hue = 0;
    if (chroma > 0) {
        if (max == c.r)
            hue = std::fmod((c.g - c.b) / chroma + 6, 6);
        else if (max == c.g)
            hue = (c.b - c.r) / chroma + 2;
        else
            hue = (c.r - c.g) / chroma + 4;
    }
    return {hue, max, min};
}

// The colour of `hue` (as above) with the given chroma, its smallest channel
// raised by `base`.
Rgb FromHue(double hue, double chroma, double base)
{
    const double x = chroma * (1 - std::abs(std::fmod(hue, 2) - 1));
    Rgb c {0, 0, 0};
    switch (int(hue) % 6) {
    case 0:
        c = {chroma, x, 0};
        break;
    case 1:
        c = {x, chroma, 0};
        break;
    case 2:
        c = {0, chroma, x};
        break;
    case 3:
        c = {0, x, chroma};
        break;
    case 4:
        c = {x, 0, chroma};
        break;
    default:
        c = {chroma, 0, x};
        break;
    }
    return {c.r + base, c.g + base, c.b + base};
}

// The same hue and saturation (in the hue, saturation, lightness model) at
// another lightness, 0 to 1.
TColor WithLightness(TColor colour, double lightness)
{
    const HueParts h = Hue(Channels(colour));
    const double l = (h.max + h.min) / 2;
    const double chroma = h.max - h.min;
    const double saturation = chroma == 0 ? 0 : chroma / (1 - std::abs(2 * l - 1));
    const double newChroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    return FromChannels(FromHue(h.hue, newChroma, lightness - newChroma / 2));
}

double Lightness(TColor colour)
{
    const HueParts h = Hue(Channels(colour));
    return (h.max + h.min) / 2;
}

// Half as light again, in the hue, saturation, value model; where the value
// would pass its top, the saturation gives way instead, as styles shade a
// button's face.
TColor HalfAsLightAgain(TColor colour)
{
    const HueParts h = Hue(Channels(colour));
    double value = h.max * 1.5;
    double saturation = h.max == 0 ? 0 : (h.max - h.min) / h.max;
    if (value > 1) {
        saturation = std::max(0.0, saturation - (value - 1));
        value = 1;
    }
    const double chroma = value * saturation;
    return FromChannels(FromHue(h.hue, chroma, value - chroma));
}

// Below this luminance a background counts as dark.
constexpr double DarkBackground = 0.18;

} // namespace

double ContrastRatio(TColor a, TColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ReadableOn(TColor ink, TColor background, double ratio)
{
    if (ContrastRatio(ink, background) >= ratio)
        return ColorToRGB(ink);
    // Keeping hue and saturation: the first lightness that is readable, in
    // steps of one in 255.
    const bool lighter = Luminance(background) < DarkBackground;
    const double start = Lightness(ink);
    for (int step = 1; step <= 255; ++step) {
        const double lightness = std::clamp(start + (lighter ? step : -step) / 255.0, 0.0, 1.0);
        const TColor shade = WithLightness(ink, lightness);
        if (ContrastRatio(shade, background) >= ratio)
            return shade;
    }
    return lighter ? RGB(255, 255, 255) : clBlack;
}

double ContrastFor(const TFontData& font)
{
    // Pixels at 96 per inch: 14 points are 56/3 pixels, 18 points 24.
    const bool large = font.Height >= 24 || (font.Style.Contains(fsBold) && 3 * font.Height >= 56);
    return large ? LargeTextContrast : BodyTextContrast;
}

double CaptionContrast(const TFontData& font)
{
    return HighContrastAsked() ? ContrastFor(font) : LargeTextContrast;
}

TColor ReadableOnButton(const TFontData& font, TColor face)
{
    const double ratio = CaptionContrast(font);
    const TColor onFace = ReadableOn(font.Color, face, ratio);
    return ReadableOn(onFace, HalfAsLightAgain(face), ratio);
}
