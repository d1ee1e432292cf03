// SPDX-License-Identifier: MIT
#include "Colours.h"

#include "QtConvert.h"

#include <algorithm>
#include <cmath>

namespace {

double Luminance(const QColor& c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Below this luminance a background counts as dark.
constexpr double DarkBackground = 0.18;

} // namespace

TColor ColorToRGB(TColor color)
{
    return color & clSystemColor ? FromQColor(ToQColor(color)) : color;
}

double ContrastRatio(TColor a, TColor b)
{
    return Contrast(ToQColor(a), ToQColor(b));
}

TColor ReadableOn(TColor ink, TColor background, double ratio)
{
    const QColor inkColor = ToQColor(ink), backgroundColor = ToQColor(background);
    if (Contrast(inkColor, backgroundColor) >= ratio)
        return ColorToRGB(ink);
    // Keeping hue and saturation: the first lightness that is readable.
    const bool lighter = Luminance(backgroundColor) < DarkBackground;
    const QColor hsl = inkColor.toHsl();
    for (int step = 1; step <= 255; ++step) {
        const int lightness = std::clamp(hsl.lightness() + (lighter ? step : -step), 0, 255);
        const QColor shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
        if (Contrast(shade, backgroundColor) >= ratio)
            return FromQColor(shade);
    }
    return lighter ? RGB(255, 255, 255) : clBlack;
}

TColor ReadableOnButton(TColor ink, TColor face)
{
    const TColor onFace = ReadableOn(ink, face, LargeTextContrast);
    return ReadableOn(onFace, FromQColor(ToQColor(face).lighter(150)), LargeTextContrast);
}
