// SPDX-License-Identifier: MIT
#pragma once

// The Qt side of TPaintBox, for the layer and its tests.

#include "platform/PaintBox.h"
#include "platform/common/AreaDrawing.h"
#include "platform/qt/accessibility/Accessibility.h"
#include "platform/qt/accessibility/PaintBoxAccessible.h"

#include <QImage>
#include <QWidget>

class PaintBoxWidget : public QWidget, public AccessibleWidget, public GridSource {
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
    int GridRows() const override { return gridRows; }
    int GridColumns() const override { return gridColumns; }
    const std::vector<TDrawnText>& DrawnTexts() const override;
    String RangeWord() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage FromScreen() const;
    void CreateSurface();
    TPaintBox& box_;
    QImage surface_;
    mutable QImage snapshot_;
    struct Rects {
        static QRect Unite(const QRect& a, const QRect& b) { return a | b; }
        static bool IsEmpty(const QRect& r) { return r.isEmpty(); }
    };
    // What a handler drew outside a repaint, on its way to the screen.
    AreaDrawing<QRect, Rects> drawing_;
    // What the widget is in the middle of, or has asked for and not yet
    // had: any of these at once.
    enum State : unsigned {
        // Our own repaint, which shows what a handler drew and runs no OnPaint.
        ShowingDrawing = 2,
        // Asking whether the grid's texts changed is on its way.
        TellQueued = 8,
    };
    bool In(State state) const { return (state_ & state) != 0; }
    void Set(State state, bool on) { state_ = on ? state_ | state : state_ & ~unsigned(state); }
    // Holds `state` for its own lifetime.
    class During {
    public:
        During(PaintBoxWidget& widget, State state)
            : widget_(widget)
            , state_(state)
        {
            widget_.Set(state_, true);
        }
        ~During() { widget_.Set(state_, false); }
        During(const During&) = delete;
        During& operator=(const During&) = delete;

    private:
        PaintBoxWidget& widget_;
        State state_;
    };
    unsigned state_ = 0;
};
