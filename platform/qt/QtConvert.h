// SPDX-License-Identifier: MIT
#pragma once

// Conversions between this layer's types and Qt's, for the layer's own use.

#include "platform/Graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QFont ToQFont(const TFontData& font);

// A picture built into the program, decoded by the format its name ends in
// (bmp, png) without guessing: guessing asks every image plugin to look.
QImage BuiltInPicture(const QString& path);

inline QString ToQString(const String& text)
{
    return QString::fromStdString(text);
}
inline String FromQString(const QString& text)
{
    return text.toStdString();
}
