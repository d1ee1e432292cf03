// SPDX-License-Identifier: MIT
#pragma once

// The Qt side of TCanvas, shared by the controls that own a canvas.

#include "Canvas.h"
#include "DigitTiles.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QVarLengthArray>
#include <QVector>

#include <optional>
#include <vector>

struct TextRun {
    QRect rect;
    String text;
};

struct TCanvas::Impl {
    explicit Impl(TCanvas& owner)
        : canvas(owner)
    {
    }

    // The device is painted with one QPainter, opened at the first drawing
    // call that needs one and closed by Release() before the device is
    // shown or resized.
    void Attach(QPaintDevice* device);
    void Release();
    QPainter& Painter();

    // Called when a drawing call finds no device; it may attach one.
    std::function<void()> wantDevice;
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
    // The device, when it is an image of 32-bit pixels at a whole device
    // pixel ratio, which fills and numbers are written into directly.
    QImage* image = nullptr;
    int scale = 1;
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
    int digitWidth = 0; // the advance of every digit, where they are all whole and equal

    // On an image, a number over a plain fill is written as copies of its
    // digits drawn once on that fill's colour. What is known of the image:
    // its solid fills, newest last, each with what has been drawn over it.
    struct Fill {
        QRect rect;
        QRgb colour;
        QVarLengthArray<QRect, 8> inked;
    };
    std::vector<Fill> fills;
    // Tiles for the current font, one set per text and background colour.
    std::vector<DigitTiles> tiles;
    // Texts drawn from tiles so far; tests read it.
    int tiledTexts = 0;

    void RebuildFont();
    bool DigitsOnly(const String& text) const;
    void FillSolid(const QRect& rect, const QColor& colour);
    void Inked(const QRect& rect);
    bool DrawTiled(const QRect& cell, const String& text);
    QRgb InkColour() const;
    // Whether there is a device to draw on, after asking for one if need be.
    bool Ready();
};
