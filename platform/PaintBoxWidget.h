// SPDX-License-Identifier: MIT
#pragma once

// The Qt side of TPaintBox, for the layer and its tests.

#include "PaintBox.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

class PaintBoxWidget : public QWidget {
public:
    PaintBoxWidget(QWidget* parent, TPaintBox& box);
    void ConnectCanvas();

    // The surface that the canvas draws on, at the screen's device pixel ratio.
    const QImage& Surface() const { return surface_; }
    TPaintBox& Box() const { return box_; }
    int gridRows = 0;
    int gridColumns = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Allocate();
    void ShowDrawing();
    TPaintBox& box_;
    QImage surface_;
    // Areas drawn outside OnPaint, waiting to be shown.
    QRegion drawnOutsidePaint_;
    bool inPaint_ = false;
    bool showQueued_ = false;
    bool showingDrawing_ = false;
};
