// SPDX-License-Identifier: MIT
#pragma once

// The rules that keep a colour readable, in one place.

#include "platform/Graphics.h"

// The least contrast at which text reads well, as accessibility guidelines
// set it: body text, and large or bold text such as captions.
constexpr double BodyTextContrast = 4.5;
constexpr double LargeTextContrast = 3.0;

// The contrast that text in `font` needs: large text, as the guidelines
// define it (14 points bold, about 18.7 pixels, or 18 points, 24 pixels),
// LargeTextContrast; any smaller text BodyTextContrast, bold or not.
double ContrastFor(const TFontData& font);

// Whether the desktop asks for high contrast (a Windows high-contrast theme,
// a desktop's high-contrast setting), as the toolkit reads it.
bool HighContrastAsked();

// The contrast that a caption drawn in a fixed colour keeps against its
// background. Under an ordinary scheme the colour is kept unless the scheme
// would all but swallow it (below LargeTextContrast, 3:1); where the desktop
// asks for high contrast, what the guidelines ask of text in `font`
// (ContrastFor).
double CaptionContrast(const TFontData& font);

// The plain colour that `color` stands for now: a colour of the desktop's
// scheme is looked up, a plain colour returned as it is.
TColor ColorToRGB(TColor color);

// The contrast ratio of two colours as accessibility guidelines define it,
// from 1 (the same luminance) to 21 (black on white).
double ContrastRatio(TColor a, TColor b);

// `ink` itself when it reaches `ratio` against `background`; else the
// nearest shade of the same hue, lighter on a dark background and darker on
// a light one, that does (or, failing that, white or black).
TColor ReadableOn(TColor ink, TColor background, double ratio);

// A caption's colour on a button of the face `face`: styles shade the face
// from the scheme's colour up to half as light again, and the caption keeps
// CaptionContrast on both ends.
TColor ReadableOnButton(const TFontData& font, TColor face);
