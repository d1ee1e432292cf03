// SPDX-License-Identifier: MIT
#include "platform/qt/windowing/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// States a fixed window does not take.
constexpr Qt::WindowStates Unwanted = Qt::WindowMaximized | Qt::WindowFullScreen;
// After a window is taken out of a maximised or full-screen state, the
// window manager puts it back, and its frame comes and goes meanwhile: its
// size, place and frame are seen to once this time has passed.
constexpr int SettleMs = 500;
// A Wayland compositor takes a request to leave such a state only once the
// window has shown itself in it: the request waits this long.
constexpr int StateShownMs = 100;
// Where the window manager does not announce its frame, Qt learns of it only
// as the window moves: look again after 25, 50, ..., 3200 ms.
constexpr int FirstLookMs = 25;
constexpr int Looks = 8;
// Once the window has kept still this long in its normal state, where it is
// counts as its place.
constexpr int StillMs = 300;
// A size taken back from outside at most this many times a period, so that
// a layout that insists starts no tug of war; past that, once more when the
// period ends, so that the last size from outside never stands.
constexpr int MaxCorrections = 5;
constexpr int CorrectionPeriodMs = 1000;

} // namespace

WindowFrame::WindowFrame(QWidget* window)
    : window_(window)
    , record_(window)
{
    const auto arm = [this](QTimer& timer, void (WindowFrame::*job)()) {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, job);
    };
    arm(settled_, &WindowFrame::Settled);
    arm(stateShown_, &WindowFrame::StateShown);
    arm(look_, &WindowFrame::Look);
    arm(still_, &WindowFrame::NoteWhereItIs);
    arm(sizeAgain_, &WindowFrame::KeepSize);
    // The settling time is what window managers were seen to need: a
    // coarse timer could end it early.
    settled_.setTimerType(Qt::PreciseTimer);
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
        if (phase_ == Phase::Hidden)
            FirstShown();
        break;
    case QEvent::Resize:
        KeepSize();
        [[fallthrough]];
    case QEvent::Move:
        FollowFrame();
        if (phase_ != Phase::Hidden)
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

// Full screen, maximised, or on the way back, the window has no frame or
// place of its own to keep.
bool WindowFrame::InUnwantedState() const
{
    return window_->windowState() & Unwanted;
}

bool WindowFrame::HeldToStateSize() const
{
    return OnWayland() && (InUnwantedState() || phase_ == Phase::ShowingState || phase_ == Phase::Settling);
}

QSize WindowFrame::OuterSize() const
{
    return QSize(OuterWidth(), window_->height() + frame_.top() + frame_.bottom());
}

void WindowFrame::FirstShown()
{
    phase_ = Phase::Normal;
    record_.Watch(
        [this] {
            KeepFixed();
            FollowFrame();
        },
        // Mapped at last by a window manager that was slow to take it, or
        // brought back from minimised: where it comes to rest is looked at.
        [this] {
            if (phase_ == Phase::Normal)
                still_.start(StillMs);
        });
    frame_ = record_.Frame();
    ApplySize();
    Centre();
    WatchScreens();
    if (!OnX11())
        look_.start(FirstLookMs);
}

// When the frame changed, the client width follows, so that the outer width
// stays what was asked for, and the window is centred again unless someone
// else has moved it. While Settling, the frame is followed at its end.
void WindowFrame::FollowFrame()
{
    if (phase_ != Phase::Normal || InUnwantedState() || record_.Frame() == frame_)
        return;
    const QMargins before = std::exchange(frame_, record_.Frame());
    if (before.left() + before.right() != FrameExtra())
        ApplySize();
    if (placement_ != Placement::PlacedByUser)
        Centre();
}

// The looks fall at 25, 50, 100, ... ms after showing.
void WindowFrame::Look()
{
    FollowFrame();
    if (++looks_ < Looks)
        look_.start(FirstLookMs << (looks_ - 1));
}

// The window has kept still in its normal state. Where a window manager
// busy with it applied an older request of ours after a newer one, it is
// put where it belongs again; anywhere else, someone else moved it, and
// where it is now is its place. A window not mapped yet is where it was
// created, its requests waiting for a window manager slow to take it: it is
// looked at once it is mapped.
void WindowFrame::NoteWhereItIs()
{
    // A Wayland compositor places windows itself, and tells no program
    // where.
    if (phase_ != Phase::Normal || OnWayland() || InUnwantedState() || record_.Frame() != frame_ ||
        !record_.Mapped() || WindowManagerMaximisedOrFullScreen(window_))
        return;
    const QPoint client = record_.ClientPlace();
    const QPoint outer = client - QPoint(frame_.left(), frame_.top());
    if (placement_ != Placement::NotYetCentred && outer == place_)
        return;
    if (placement_ != Placement::NotYetCentred && record_.Asked(client) && putBacks_ < MaxPutBacks) {
        PutBack(Asking::Again);
        return;
    }
    placement_ = Placement::PlacedByUser;
    place_ = outer;
}

// Puts the window back at its place: centred unless someone else has moved
// it, else where they put it. Moved even where it seems to be there
// already, as Qt's idea of the place may be stale.
void WindowFrame::PutBack(Asking asking)
{
    if (placement_ == Placement::PlacedByUser)
        PutAt(place_, asking);
    else
        Centre(asking);
}

void WindowFrame::Centre(Asking asking)
{
    if (!centred_)
        return;
    if (const std::optional<QPoint> place = CentredOnScreen(OuterSize(), home_))
        PutAt(*place, asking);
}

// Where the window was moved by someone else, it stays theirs: a place of
// ours (a centre to keep it reachable) is its place from then on.
void WindowFrame::PutAt(QPoint outer, Asking asking)
{
    if (placement_ == Placement::NotYetCentred)
        placement_ = Placement::Centred;
    place_ = outer;
    putBacks_ = asking == Asking::Again ? putBacks_ + 1 : 0;
    // Looked at even where Qt, believing it there already, reports no move.
    still_.start(StillMs);
    record_.MoveClient(outer + QPoint(frame_.left(), frame_.top()));
}

// A window of fixed size is neither maximised nor full screen, whatever a
// window manager, a pager or a title bar's button asks for: such a state is
// undone at once, and the window manager puts the window back where it was.
void WindowFrame::KeepFixed()
{
    if (!fixed_ || phase_ == Phase::Hidden)
        return;
    if (InUnwantedState()) {
        if (OnWayland())
            AwaitStateShown();
        else
            UndoState();
    } else if (WindowManagerMaximisedOrFullScreen(window_)) {
        // The window manager's state changed without Qt noticing.
        AskForNormalState(window_);
        Settle();
    }
}

void WindowFrame::AwaitStateShown()
{
    if (phase_ == Phase::ShowingState)
        return;
    phase_ = Phase::ShowingState;
    settled_.stop();
    stateShown_.start(StateShownMs);
}

// Whether or not the compositor still holds the window in the state, its
// size and place are seen to after the settling time.
void WindowFrame::StateShown()
{
    if (InUnwantedState())
        UndoState();
    else
        Settle();
}

void WindowFrame::UndoState()
{
    window_->setWindowState(window_->windowState() & ~Unwanted);
    Settle();
}

void WindowFrame::Settle()
{
    // A Wayland compositor holds the window to the state's size until its
    // configure for the normal state has come.
    if (!OnWayland())
        ApplySize();
    phase_ = Phase::Settling;
    stateShown_.stop();
    settled_.start(SettleMs);
}

void WindowFrame::Settled()
{
    phase_ = Phase::Normal;
    FollowFrame();
    ApplySize();
    PutBack();
}

// Something outside (a window manager's move, a tiling layout, a tool with
// no window manager at all) may resize the window itself: a fixed window
// takes its size back. The size it was given is its minimum size: Resize
// sets it so, and a message box sets its own as its text or font changes.
// Only the size is asked for: fluxbox, moving a window for a pager, resizes
// it where it is and moves it a moment later, and a request carrying Qt's
// idea of the place, the old one still, would put it back.
void WindowFrame::KeepSize()
{
    if (!fixed_ || phase_ == Phase::Hidden || InUnwantedState() || HeldToStateSize() ||
        window_->size() == window_->minimumSize())
        return;
    if (!corrections_.isValid() || corrections_.hasExpired(CorrectionPeriodMs)) {
        corrections_.start();
        correctionsMade_ = 0;
    }
    if (++correctionsMade_ > MaxCorrections) {
        if (!sizeAgain_.isActive())
            sizeAgain_.start(int(std::max<qint64>(1, CorrectionPeriodMs - corrections_.elapsed())));
        return;
    }
    record_.ResizeClient(window_->minimumSize());
    // A manager busy with the window may drop the request: looked at again
    // once it has had time to apply it.
    sizeAgain_.start(StillMs);
}

// Where no size was asked for, a fixed window keeps the one it was given
// (its minimum size, see KeepSize), not the one it has: on Wayland that may
// still be a state's size when the settling time is over.
void WindowFrame::ApplySize()
{
    const QSize given = fixed_ ? window_->minimumSize() : window_->size();
    const int width = outerWidth_ >= 0 ? std::max(1, outerWidth_ - FrameExtra()) : given.width();
    const int height = clientHeight_ >= 0 ? clientHeight_ : given.height();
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
    } else if (fixed_ && phase_ != Phase::Hidden && window_->minimumSize() == QSize(width, height) &&
               window_->maximumSize() == QSize(width, height)) {
        // The size it has always had, taken back after a state or a
        // manager's resize: the size alone is asked for, as in KeepSize.
        if (window_->size() != QSize(width, height))
            record_.ResizeClient(QSize(width, height));
    } else if (fixed_) {
        window_->setFixedSize(width, height);
    } else {
        window_->resize(width, height);
    }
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
    if (phase_ == Phase::Hidden || OnWayland() || InUnwantedState())
        return;
    const QRect outer(record_.ClientPlace() - QPoint(frame_.left(), frame_.top()), OuterSize());
    if (WhollyOnScreens(outer))
        return;
    home_ = ScreenHolding(outer);
    if (const std::optional<QPoint> place = CentredOnScreen(outer.size(), home_))
        PutAt(*place, Asking::Afresh);
}
