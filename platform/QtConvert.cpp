// SPDX-License-Identifier: MIT
#include "QtConvert.h"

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

QImage BuiltInPicture(const QString& path)
{
    QImageReader reader(path, path.section(QLatin1Char('.'), -1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

static double Luminance(const QColor& c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& ink, const QColor& background, double ratio)
{
    if (ContrastRatio(ink, background) >= ratio)
        return ink;
    // Towards white on a dark background, towards black on a light one,
    // keeping hue and saturation: the first lightness that is readable.
    const bool lighter = Luminance(background) < 0.18;
    const QColor hsl = ink.toHsl();
    for (int step = 1; step <= 255; ++step) {
        const int lightness = std::clamp(hsl.lightness() + (lighter ? step : -step), 0, 255);
        const QColor shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
        if (ContrastRatio(shade, background) >= ratio)
            return shade;
    }
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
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
