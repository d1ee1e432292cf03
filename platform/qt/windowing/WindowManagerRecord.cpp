// SPDX-License-Identifier: MIT
#include "platform/qt/windowing/WindowManagerRecord.h"

#include <QWidget>

#include <algorithm>
#include <utility>

WindowManagerRecord::WindowManagerRecord(QWidget* window)
    : window_(window)
{
}

WindowManagerRecord::~WindowManagerRecord() = default;

void WindowManagerRecord::Watch(std::function<void()> changed, std::function<void()> mapped)
{
    // The window manager announces its frame in a property of the window,
    // which Qt does not pass on as an event; nor does it pass on the
    // mapping of a window it believes shown already.
    watch_ = std::make_unique<FrameWatch>(
        window_,
        [this, changed = std::move(changed)] {
            announced_ = WindowManagerFrame(window_);
            changed();
        },
        std::move(mapped));
    announced_ = WindowManagerFrame(window_);
}

QMargins WindowManagerRecord::Frame() const
{
    if (watch_ && OnX11())
        return announced_.value_or(QMargins());
    const QRect inner = window_->geometry(), outer = window_->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
}

QPoint WindowManagerRecord::ClientPlace() const
{
    return ClientOnScreen(window_).value_or(window_->geometry().topLeft());
}

bool WindowManagerRecord::Mapped() const
{
    return MappedOnServer(window_);
}

void WindowManagerRecord::MoveClient(QPoint client)
{
    // move() places the frame by Qt's idea of its size, which may lag behind
    // the window manager's: make up the difference.
    const QPoint qtInset = window_->geometry().topLeft() - window_->frameGeometry().topLeft();
    // Where Qt believes the window there already, move() would ask for
    // nothing, yet Qt's idea may be stale: the window is asked a pixel lower
    // first. A window manager may apply that request last.
    if (window_->geometry().topLeft() == client)
        Ask(client + QPoint(0, 1), qtInset);
    Ask(client, qtInset);
}

void WindowManagerRecord::ResizeClient(QSize size)
{
    if (!ResizeOnServer(window_, size))
        window_->resize(size);
}

void WindowManagerRecord::Ask(QPoint client, QPoint qtInset)
{
    if (asked_.size() == MaxAsked)
        asked_.erase(asked_.begin());
    asked_.push_back(client);
    window_->move(client - qtInset);
}

bool WindowManagerRecord::Asked(QPoint client) const
{
    return std::find(asked_.begin(), asked_.end(), client) != asked_.end();
}
