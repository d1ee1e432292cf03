// SPDX-License-Identifier: MIT
#pragma once

// What a drawing area does with what a handler draws outside a repaint, the
// same on every toolkit: the drawing goes into the area's kept surface, and
// the parts it changed are put on screen once the handler is done, by one
// showing of the surface from the event loop that runs no OnPaint. What
// OnPaint draws in a repaint goes on screen with the repaint itself. Each
// toolkit supplies its device rectangle (`Rects`: Unite, IsEmpty) and the
// hooks. For the form library's own sources only.

#include <functional>
#include <utility>

template <class Rect, class Rects> class AreaDrawing {
public:
    // Asks for Show() from the event loop, after the running handler.
    std::function<void()> queueShow;
    // Whether there is a surface to show and the area is on screen.
    std::function<bool()> canShow;
    // Puts that part of the surface on screen, running no OnPaint.
    std::function<void(const Rect&)> show;

    // A drawing call changed `rect` of the device.
    void Damaged(const Rect& rect)
    {
        if (painting_)
            return;
        pending_ = Rects::Unite(pending_, rect);
        if (!std::exchange(queued_, true) && queueShow)
            queueShow();
    }

    // The showing asked for: what was drawn since goes on screen.
    void Show()
    {
        queued_ = false;
        const Rect drawn = std::exchange(pending_, Rect {});
        if (Rects::IsEmpty(drawn) || !canShow || !canShow() || !show)
            return;
        show(drawn);
    }

    // The surface went (resized, another scale): nothing is left to show.
    void Forget() { pending_ = Rect {}; }

    // Marks the span of a repaint's OnPaint.
    class Painting {
    public:
        explicit Painting(AreaDrawing& area)
            : area_(area)
        {
            area_.painting_ = true;
        }
        ~Painting() { area_.painting_ = false; }
        Painting(const Painting&) = delete;
        Painting& operator=(const Painting&) = delete;

    private:
        AreaDrawing& area_;
    };

private:
    Rect pending_ {};
    bool queued_ = false;
    bool painting_ = false;
};
