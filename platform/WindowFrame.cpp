// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// States a fixed window does not take.
constexpr Qt::WindowStates Unwanted = Qt::WindowMaximized | Qt::WindowFullScreen;
// After undoing such a state the window manager puts the window back, and
// its frame comes and goes meanwhile: the frame is looked at again once
// this time has passed.
constexpr int SettleMs = 500;
// Where the window manager does not announce its frame, Qt learns of it only
// as the window moves: look again after 25, 50, ..., 3200 ms.
constexpr int FirstLookMs = 25;
constexpr int Looks = 8;

} // namespace

std::optional<QPoint> CentredOnScreen(QSize outer)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QRect area = screen->geometry();
    return QPoint(area.x() + std::max(0, (area.width() - outer.width()) / 2),
        area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

WindowFrame::WindowFrame(QWidget* window)
    : window_(window)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerFired(); });
}

WindowFrame::~WindowFrame() = default;

void WindowFrame::SetFixed(bool fixed)
{
    fixed_ = fixed;
    if (fixed) {
        window_->setFixedSize(window_->size());
    } else {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void WindowFrame::SetOuterWidth(int width)
{
    outerWidth_ = width;
    ApplySize();
}

int WindowFrame::OuterWidth() const
{
    return outerWidth_ >= 0 ? outerWidth_ : window_->width() + FrameExtra();
}

void WindowFrame::SetClientSize(int width, int height)
{
    outerWidth_ = -1;
    Resize(width, height);
}

void WindowFrame::SetClientHeight(int height)
{
    clientHeight_ = height;
    ApplySize();
}

void WindowFrame::Handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (shown_)
            break;
        shown_ = true;
        // The window manager announces its frame in a property of the
        // window, which Qt does not pass on as an event.
        watch_ = std::make_unique<FrameWatch>(window_, [this] {
            announced_ = WindowManagerFrame(window_);
            FollowFrame();
        });
        announced_ = WindowManagerFrame(window_);
        frameExtra_ = FrameExtra();
        ApplySize();
        Centre();
        if (!OnX11())
            timer_.start(FirstLookMs);
        break;
    case QEvent::Resize:
        KeepSize();
        FollowFrame();
        break;
    case QEvent::Move:
    case QEvent::WindowActivate:
        FollowFrame();
        break;
    case QEvent::WindowStateChange:
        KeepFixed();
        break;
    default:
        break;
    }
}

// The frame's widths: as the window manager announced them on X11, else as
// Qt knows them.
QMargins WindowFrame::Frame() const
{
    if (watch_ && OnX11())
        return announced_.value_or(QMargins());
    const QRect inner = window_->geometry(), outer = window_->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
}

// When the frame changed, the client width follows, so that the outer width
// stays what was asked for, and the window is centred again.
void WindowFrame::FollowFrame()
{
    // Full screen, or on the way back from it, the window has no frame.
    if (!shown_ || (window_->windowState() & Unwanted) || FrameExtra() == frameExtra_)
        return;
    if (settling_.isValid() && !settling_.hasExpired(SettleMs)) {
        const int left = SettleMs - int(settling_.elapsed()) + 1;
        if (!timer_.isActive() || timer_.remainingTime() > left)
            timer_.start(left);
        return;
    }
    frameExtra_ = FrameExtra();
    ApplySize();
    Centre();
}

void WindowFrame::TimerFired()
{
    FollowFrame();
    const bool settling = settling_.isValid() && !settling_.hasExpired(SettleMs);
    // The looks fall at 25, 50, 100, ... ms after showing.
    if (!settling && !OnX11() && ++looks_ < Looks)
        timer_.start(FirstLookMs << (looks_ - 1));
}

// A window of fixed size is neither maximised nor full screen, whatever a
// window manager or a pager asks for: such a state is undone at once, and
// the window manager puts the window back where it was.
void WindowFrame::KeepFixed()
{
    if (!fixed_ || !(window_->windowState() & Unwanted))
        return;
    window_->setWindowState(window_->windowState() & ~Unwanted);
    ApplySize();
    settling_.start();
    timer_.start(SettleMs + 1);
}

// Something outside (a window manager's move, a tiling layout, a tool with
// no window manager at all) may resize the window itself: a fixed window
// takes its size back. A few times a second at the most, so that a layout
// that insists cannot start a tug of war.
void WindowFrame::KeepSize()
{
    if (!fixed_ || !shown_ || (window_->windowState() & Unwanted) ||
        window_->size() == window_->minimumSize())
        return;
    if (!corrections_.isValid() || corrections_.hasExpired(1000)) {
        corrections_.start();
        correctionsMade_ = 0;
    }
    if (++correctionsMade_ > MaxCorrections)
        return;
    window_->resize(window_->minimumSize());
}

void WindowFrame::ApplySize()
{
    const int width = outerWidth_ >= 0 ? std::max(1, outerWidth_ - frameExtra_) : window_->width();
    const int height = clientHeight_ >= 0 ? clientHeight_ : window_->height();
    Resize(width, height);
}

void WindowFrame::Resize(int width, int height)
{
    if (fixed_)
        window_->setFixedSize(width, height);
    else
        window_->resize(width, height);
}

void WindowFrame::Centre()
{
    if (!centred_)
        return;
    const QMargins frame = Frame();
    const std::optional<QPoint> place =
        CentredOnScreen(QSize(OuterWidth(), window_->height() + frame.top() + frame.bottom()));
    if (!place)
        return;
    // move() places the frame by Qt's idea of its size, which may lag behind
    // the window manager's: make up the difference.
    const QPoint qtInset = window_->geometry().topLeft() - window_->frameGeometry().topLeft();
    window_->move(*place + QPoint(frame.left(), frame.top()) - qtInset);
}
