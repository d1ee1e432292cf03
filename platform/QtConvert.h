// SPDX-License-Identifier: MIT
#pragma once

// Conversions between this layer's types and Qt's, for the layer's own use.

#include "Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>

QColor ToQColor(TColor color);
QFont ToQFont(const TFontData& font);

inline QString ToQString(const String& text)
{
    return QString::fromStdString(text);
}
inline String FromQString(const QString& text)
{
    return text.toStdString();
}
