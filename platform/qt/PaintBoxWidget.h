// SPDX-License-Identifier: MIT
#pragma once

// The Qt side of TPaintBox, for the layer and its tests.

#include "Accessibility.h"
#include "PaintBox.h"

#include <QImage>
#include <QWidget>

class PaintBoxWidget : public QWidget, public AccessibleWidget {
public:
    PaintBoxWidget(QWidget* parent, TPaintBox& box);
    QAccessibleInterface* NewAccessible() override;
    void ConnectCanvas();

    // What the area shows, at the screen's device pixel ratio: the surface
    // that keeps drawing done outside a repaint, or, before there is one,
    // what the window's backing store holds.
    const QImage& Surface() const;
    TPaintBox& Box() const { return box_; }
    int gridRows = 0;
    int gridColumns = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage FromScreen() const;
    void CreateSurface();
    void ShowDrawing();
    TPaintBox& box_;
    QImage surface_;
    mutable QImage snapshot_;
    // The area drawn outside OnPaint, waiting to be shown.
    QRect drawnOutsidePaint_;
    bool inPaint_ = false;
    bool showQueued_ = false;
    bool showingDrawing_ = false;
    bool tellQueued_ = false;
};
