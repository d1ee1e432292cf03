// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// States a fixed window does not take.
constexpr Qt::WindowStates Unwanted = Qt::WindowMaximized | Qt::WindowFullScreen;
// Where the window manager does not announce its frame, Qt learns of it only
// as the window moves: look again after 25, 50, ..., 3200 ms.
constexpr int FirstLookMs = 25;
constexpr int Looks = 8;

} // namespace

WindowFrame::WindowFrame(QWidget* window)
    : window_(window)
{
    timer_.setSingleShot(true);
    // A coarse timer may fire a little early, inside the settling time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerFired(); });
    still_.setSingleShot(true);
    connect(&still_, &QTimer::timeout, this, [this] { NoteWhereItIs(); });
}

WindowFrame::~WindowFrame() = default;

void WindowFrame::SetFixed(bool fixed)
{
    fixed_ = fixed;
    if (fixed) {
        Resize(window_->width(), window_->height());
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
            KeepFixed();
            FollowFrame();
        });
        announced_ = WindowManagerFrame(window_);
        frame_ = Frame();
        ApplySize();
        Centre();
        WatchScreens();
        if (!OnX11())
            timer_.start(FirstLookMs);
        break;
    case QEvent::Resize:
        KeepSize();
        FollowFrame();
        if (shown_)
            still_.start(StillMs);
        break;
    case QEvent::Move:
        FollowFrame();
        if (shown_)
            still_.start(StillMs);
        break;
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
// stays what was asked for, and the window is centred again unless someone
// else has moved it.
void WindowFrame::FollowFrame()
{
    // Full screen, or on the way back from it, the window has no frame.
    if (!shown_ || (window_->windowState() & Unwanted) || Frame() == frame_)
        return;
    if (Settling()) {
        const int left = SettleMs - int(settling_.elapsed()) + 1;
        if (!timer_.isActive() || timer_.remainingTime() > left)
            timer_.start(left);
        return;
    }
    const QMargins before = std::exchange(frame_, Frame());
    if (before.left() + before.right() != FrameExtra())
        ApplySize();
    if (!movedAway_)
        Centre();
}

// The client's place on the screen, asked of the X server where it can be.
QPoint WindowFrame::ClientPlace() const
{
    return ClientOnScreen(window_).value_or(window_->geometry().topLeft());
}

// The window has kept still in its normal state. Where a window manager
// busy with it applied an older request of ours after a newer one, it is
// put where it belongs again; anywhere else, someone else moved it, and
// where it is now is its place.
void WindowFrame::NoteWhereItIs()
{
    // A Wayland compositor places windows itself, and tells no program
    // where.
    if (!shown_ || OnWayland() || Settling() || (window_->windowState() & Unwanted) || Frame() != frame_ ||
        WindowManagerMaximisedOrFullScreen(window_))
        return;
    const QPoint client = ClientPlace();
    const QPoint outer = client - QPoint(frame_.left(), frame_.top());
    if (placed_ && outer == *placed_)
        return;
    const bool ours = std::find(asked_.begin(), asked_.end(), client) != asked_.end();
    if (placed_ && ours && placings_ < MaxPlacings) {
        PutBack(true);
        return;
    }
    movedAway_ = true;
    placed_ = outer;
}

// Puts the window back at its place: centred unless someone else has moved
// it, else where they put it. Moved even where it seems to be there
// already, as a size taken back meanwhile may carry Qt's stale idea of the
// place.
void WindowFrame::PutBack(bool again)
{
    if (!movedAway_)
        Centre(again);
    else if (placed_)
        PutAt(*placed_, again);
}

void WindowFrame::PutAt(QPoint outer, bool again)
{
    placed_ = outer;
    placings_ = again ? placings_ + 1 : 0;
    const QPoint client = outer + QPoint(frame_.left(), frame_.top());
    if (asked_.size() == MaxAsked)
        asked_.erase(asked_.begin());
    asked_.push_back(client);
    // Looked at even where Qt, believing it there already, reports no move.
    still_.start(StillMs);
    // move() places the frame by Qt's idea of its size, which may lag behind
    // the window manager's: make up the difference. Where Qt believes the
    // window there already, move() would ask for nothing.
    const QPoint qtInset = window_->geometry().topLeft() - window_->frameGeometry().topLeft();
    if (window_->geometry().topLeft() == client)
        window_->move(client - qtInset + QPoint(0, 1));
    window_->move(client - qtInset);
}

bool WindowFrame::Settling() const
{
    return settling_.isValid() && !settling_.hasExpired(SettleMs);
}

void WindowFrame::TimerFired()
{
    if (Settling()) {
        timer_.start(SettleMs - int(settling_.elapsed()) + 1);
        return;
    }
    FollowFrame();
    if (std::exchange(undone_, false)) {
        ApplySize();
        PutBack();
    }
    // The looks fall at 25, 50, 100, ... ms after showing.
    if (!OnX11() && ++looks_ < Looks)
        timer_.start(FirstLookMs << (looks_ - 1));
}

// A window of fixed size is neither maximised nor full screen, whatever a
// window manager, a pager or a title bar's button asks for: such a state is
// undone at once, and the window manager puts the window back where it was.
void WindowFrame::KeepFixed()
{
    if (!fixed_ || !shown_)
        return;
    if (window_->windowState() & Unwanted) {
        if (!OnWayland()) {
            UndoState();
            return;
        }
        // A Wayland compositor takes the request for the normal state only
        // once the window has shown itself in the state it was given.
        if (!waitingToUndo_) {
            waitingToUndo_ = true;
            QTimer::singleShot(StateShownMs, this, [this] {
                waitingToUndo_ = false;
                if (window_->windowState() & Unwanted)
                    UndoState();
            });
        }
    } else if (WindowManagerMaximisedOrFullScreen(window_)) {
        // The window manager's state changed without Qt noticing.
        AskForNormalState(window_);
        Settle();
    }
}

void WindowFrame::UndoState()
{
    window_->setWindowState(window_->windowState() & ~Unwanted);
    Settle();
}

// The window manager puts the window back meanwhile; once the settling time
// is over, it gets its size and place back where it did not.
void WindowFrame::Settle()
{
    // A Wayland compositor holds the window to the state's size until its
    // configure for the normal state has come.
    if (!OnWayland())
        ApplySize();
    undone_ = true;
    settling_.start();
    timer_.start(SettleMs + 1);
}

// Something outside (a window manager's move, a tiling layout, a tool with
// no window manager at all) may resize the window itself: a fixed window
// takes its size back. A few times a second at the most, so that a layout
// that insists cannot start a tug of war.
void WindowFrame::KeepSize()
{
    if (!fixed_ || !shown_ || (window_->windowState() & Unwanted) || (Settling() && OnWayland()) ||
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
    const int width = outerWidth_ >= 0 ? std::max(1, outerWidth_ - FrameExtra()) : window_->width();
    const int height = clientHeight_ >= 0 ? clientHeight_ : window_->height();
    Resize(width, height);
}

void WindowFrame::Resize(int width, int height)
{
    if (fixed_ && OnWayland()) {
        // A Wayland compositor's configure for a state such as maximised
        // must be obeyed to the pixel, and the configure comes before the
        // window hears of the state: there the size has a floor but no
        // ceiling, and is taken back once the state is undone.
        window_->setMinimumSize(width, height);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(width, height);
    } else if (fixed_) {
        window_->setFixedSize(width, height);
    } else {
        window_->resize(width, height);
    }
}

// Where the client goes when the window is centred with its frame.
std::optional<QPoint> WindowFrame::CentredClient() const
{
    const std::optional<QPoint> place =
        CentredOnScreen(QSize(OuterWidth(), window_->height() + frame_.top() + frame_.bottom()), home_);
    if (!place)
        return std::nullopt;
    return *place + QPoint(frame_.left(), frame_.top());
}

void WindowFrame::Centre(bool again)
{
    const std::optional<QPoint> client = centred_ ? CentredClient() : std::nullopt;
    if (client)
        PutAt(*client - QPoint(frame_.left(), frame_.top()), again);
}

// The monitors are watched only through Qt's signals: a desk at rest costs
// nothing.
void WindowFrame::WatchScreens()
{
    const auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &WindowFrame::ScreensChanged);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
        watch(screen);
        ScreensChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &WindowFrame::ScreensChanged);
}

// One change of the desk comes as several signals, and Qt moves the windows
// of a monitor that went away to another only after announcing it: the
// window is looked at once they are all handled.
void WindowFrame::ScreensChanged()
{
    if (std::exchange(reachPending_, true))
        return;
    QMetaObject::invokeMethod(this, &WindowFrame::KeepReachable, Qt::QueuedConnection);
}

// A window whose frame reaches past the monitors may have its title bar or
// a button where nobody can see it, and without a window manager nothing
// could bring it back: it is centred on the monitor holding most of it, or
// on the primary one, and that is its place from then on. A window that
// still lies on them stays where it is.
void WindowFrame::KeepReachable()
{
    reachPending_ = false;
    // A Wayland compositor keeps windows on its outputs itself.
    if (!shown_ || OnWayland() || (window_->windowState() & Unwanted))
        return;
    const QRect outer(ClientPlace() - QPoint(frame_.left(), frame_.top()),
        QSize(OuterWidth(), window_->height() + frame_.top() + frame_.bottom()));
    if (WhollyOnScreens(outer))
        return;
    home_ = ScreenHolding(outer);
    if (const std::optional<QPoint> place = CentredOnScreen(outer.size(), home_))
        PutAt(*place, false);
}
