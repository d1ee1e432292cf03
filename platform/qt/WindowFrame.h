// SPDX-License-Identifier: MIT
#pragma once

// A top-level window's size and place against its window manager, for the
// layer's own use.

#include "FrameExtents.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QEvent;
class QScreen;
class QWidget;

// After a window is taken out of a maximised or full-screen state, the
// window manager puts it back, and its frame comes and goes meanwhile: its
// size, place and frame are seen to once this time has passed.
inline constexpr int SettleMs = 500;
// A Wayland compositor takes a request to leave such a state only once the
// window has shown itself in it: the request waits this long.
inline constexpr int StateShownMs = 100;

// Keeps a window at the outer width and client height it was given, follows
// the frame the window manager puts around it (known only once it has taken
// the window, and announced on X11, read from FrameExtents), undoes
// maximised and full-screen states of a fixed-size window, and centres it
// when asked to: when it is shown and whenever its frame changes, until
// someone else has moved it. When the monitors change so that the window no
// longer lies wholly on them, it is centred on the one holding most of it.
// The window passes its events to Handle.
class WindowFrame : public QObject {
public:
    explicit WindowFrame(QWidget* window);
    ~WindowFrame() override;

    // A fixed window cannot be resized, maximised or made full screen.
    void SetFixed(bool fixed);
    void SetCentred(bool centred) { centred_ = centred; }

    // The width with the frame; height and client sizes are the client's.
    void SetOuterWidth(int width);
    int OuterWidth() const;
    void SetClientSize(int width, int height);
    void SetClientHeight(int height);

    // After the window's own handling of each of its events.
    void Handle(QEvent* event);

private:
    QMargins Frame() const;
    int FrameExtra() const { return frame_.left() + frame_.right(); }
    void FollowFrame();
    std::optional<QPoint> CentredClient() const;
    QPoint ClientPlace() const;
    void NoteWhereItIs();
    void PutBack(bool again = false);
    void PutAt(QPoint outer, bool again);
    bool Settling() const;
    void KeepFixed();
    void UndoState();
    void Settle();
    void KeepSize();
    void ApplySize();
    void Centre(bool again = false);
    void WatchScreens();
    void ScreensChanged();
    void KeepReachable();
    void Resize(int width, int height);
    void TimerFired();

    QWidget* window_;
    bool fixed_ = false;
    bool centred_ = false;
    int outerWidth_ = -1;
    int clientHeight_ = -1;
    // The frame as last followed.
    QMargins frame_;
    // Where the frame's top left belongs: where the window was last centred
    // or, once someone else has moved it, where they put it.
    std::optional<QPoint> placed_;
    bool movedAway_ = false;
    // The monitor the window is centred on; none: the primary one.
    QPointer<QScreen> home_;
    bool reachPending_ = false;
    // A window manager busy with the window may still apply an older
    // request of ours after a newer one: where the window is found at the
    // client place of one, it is put back, a few times at most.
    std::vector<QPoint> asked_;
    static constexpr std::size_t MaxAsked = 8;
    int placings_ = 0;
    static constexpr int MaxPlacings = 3;
    // Once the window has kept still for a while in its normal state, where
    // it is counts as its place.
    QTimer still_;
    static constexpr int StillMs = 300;
    bool shown_ = false;
    std::unique_ptr<FrameWatch> watch_;
    std::optional<QMargins> announced_;
    // One timer: the end of a settling time after a state was undone, or,
    // where the frame is not announced, the next look at it.
    QTimer timer_;
    QElapsedTimer settling_;
    // On Wayland, a state is undone once the window has been shown in it.
    bool waitingToUndo_ = false;
    bool undone_ = false;
    int looks_ = 0;
    // Sizes taken back in the last second.
    QElapsedTimer corrections_;
    int correctionsMade_ = 0;
    static constexpr int MaxCorrections = 5;
};
