// SPDX-License-Identifier: MIT
#pragma once

// Conversions between this layer's types and Qt's, for the layer's own use.

#include "Graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

QColor ToQColor(TColor color);
QFont ToQFont(const TFontData& font);

// The least contrast at which captions (bold, or large) read well.
constexpr double LargeTextContrast = 3.0;

// A picture built into the program, decoded by the format its name ends in
// (bmp, png) without guessing: guessing asks every image plugin to look.
QImage BuiltInPicture(const QString& path);

// Relative luminance contrast, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// `ink` itself when it reaches `ratio` against `background`; else the
// nearest shade of the same hue, lighter or darker, that does (or, failing
// that, white or black).
QColor ReadableOn(const QColor& ink, const QColor& background, double ratio);

inline QString ToQString(const String& text)
{
    return QString::fromStdString(text);
}
inline String FromQString(const QString& text)
{
    return text.toStdString();
}
