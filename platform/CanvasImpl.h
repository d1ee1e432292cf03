// SPDX-License-Identifier: MIT
#pragma once

// The Qt side of TCanvas, shared by the controls that own a canvas.

#include "Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <optional>

struct TextRun {
    QRect rect;
    QString text;
};

struct TCanvas::Impl {
    explicit Impl(TCanvas& owner)
        : canvas(owner)
    {
    }

    // The device is painted with one QPainter, opened at the first drawing
    // call and closed by Release() before the device is shown or resized.
    void Attach(QPaintDevice* device);
    void Release();
    QPainter& Painter();

    // Called with the area that a drawing call changed.
    std::function<void(const QRect&)> damaged;
    // Texts now visible on the surface, in drawing order; a fill removes the
    // texts it covers. Read by the accessibility interface and by tests.
    bool recordTexts = false;
    QVector<TextRun> texts;

    const QFont& QtFont();
    const QFontMetrics& Metrics();

    TCanvas& canvas;
    QPaintDevice* device = nullptr;
    std::optional<QPainter> painter;
    QPoint penPos;

    // Font state derived from canvas.Font, rebuilt when that changes.
    bool fontDirty = true;
    // What the font was built from; its colour plays no part.
    std::optional<TFontData> builtFrom;
    std::optional<QFont> font;
    std::optional<QFontMetrics> metrics;
    // Numbers are drawn by far the most: their glyphs are looked up once per
    // font rather than shaped again for every text.
    QRawFont rawFont;
    bool digitsUsable = false;
    quint32 digitGlyph[10] = {};
    qreal digitAdvance[10] = {};

    void RebuildFont();
    bool DigitsOnly(const QString& text) const;
};
