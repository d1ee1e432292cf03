// SPDX-License-Identifier: MIT
#include "platform/qt/QtConvert.h"

#include "platform/Colours.h"
#include "platform/qt/windowing/DesktopSettings.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPalette>

#include <algorithm>
#include <cmath>

QColor ToQColor(TColor color)
{
    if (color & clSystemColor) {
        const QPalette palette = QGuiApplication::palette();
        switch (color) {
        case clBtnFace:
            return palette.color(QPalette::Button);
        case clWindowText:
        default:
            return palette.color(QPalette::WindowText);
        }
    }
    return QColor((color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff);
}

TColor FromQColor(const QColor& color)
{
    return RGB(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

bool HighContrastAsked()
{
    return DesktopAsksHighContrast();
}

TColor ColorToRGB(TColor color)
{
    return color & clSystemColor ? FromQColor(ToQColor(color)) : color;
}

QImage BuiltInPicture(const QString& path)
{
    QImageReader reader(path, path.section(QLatin1Char('.'), -1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The faces the window was designed with, mapped to metric-compatible free
// faces, the first of them that the desktop has; a face it has itself is
// taken as it is. Resolved here once a face, since a face name that the
// font database does not know sends Qt through fontconfig's fallback lists.
static QString Face(const String& name)
{
    static QHash<String, QString> resolved;
    static const QHash<QString, QStringList> substitutes = {
        {QStringLiteral("Courier New"), {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
        {QStringLiteral("Arial"), {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {QStringLiteral("MS Sans Serif"), {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    };
    auto found = resolved.constFind(name);
    if (found != resolved.constEnd())
        return *found;
    // families() lists what is installed; hasFamily() would ask fontconfig
    // to resolve aliases, which costs as much as loading the font.
    const QStringList installed = QFontDatabase::families();
    const QString face = ToQString(name);
    QString result = face;
    if (!installed.contains(face))
        for (const QString& candidate : substitutes.value(face))
            if (installed.contains(candidate)) {
                result = candidate;
                break;
            }
    resolved.insert(name, result);
    return result;
}

QFont ToQFont(const TFontData& data)
{
    QFont font(Face(data.Name));
    font.setPixelSize(data.Height);
    font.setBold(data.Style.Contains(fsBold));
    font.setItalic(data.Style.Contains(fsItalic));
    font.setUnderline(data.Style.Contains(fsUnderline));
    // Whole-pixel glyph advances, as on the desktop the window was designed
    // for: numbers of one length then have the same width, and right-aligned
    // numbers share their right edge to the pixel.
    font.setHintingPreference(QFont::PreferFullHinting);
    // The program's own texts are Latin, which these faces have: no other
    // faces are looked up to fill gaps (that lookup is the larger part of
    // loading a font). The number box, which takes any text, asks for
    // merging itself.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
