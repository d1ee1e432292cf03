// SPDX-License-Identifier: MIT
#include "QtConvert.h"

#include <QGuiApplication>
#include <QPalette>
#include <mutex>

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

static void AddFaceSubstitutes()
{
    // The faces the window was designed with, mapped to metric-compatible
    // free faces where the desktop has them.
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"});
}

QFont ToQFont(const TFontData& data)
{
    static std::once_flag substitutes;
    std::call_once(substitutes, AddFaceSubstitutes);

    QFont font(ToQString(data.Name));
    font.setPixelSize(data.Height);
    font.setBold(data.Style.Contains(fsBold));
    font.setItalic(data.Style.Contains(fsItalic));
    font.setUnderline(data.Style.Contains(fsUnderline));
    // Whole-pixel glyph advances, as on the desktop the window was designed
    // for: numbers of one length then have the same width, and right-aligned
    // numbers share their right edge to the pixel.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
