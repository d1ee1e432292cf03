// SPDX-License-Identifier: MIT
#pragma once

// A top-level window's size and place against its window manager, for the
// layer's own use.

#include "platform/qt/windowing/WindowManagerRecord.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>

class QEvent;
class QScreen;
class QWidget;

// Keeps a window at the outer width and client height it was given, follows
// the frame the window manager puts around it (known only once it has taken
// the window, and announced on X11), undoes maximised and full-screen states
// of a fixed-size window, and centres it when asked to: when it is shown and
// whenever its frame changes, until someone else has moved it. When the
// monitors change so that the window no longer lies wholly on them, it is
// centred on the one holding most of it. The window passes its events to
// Handle.
class WindowFrame : public QObject {
public:
    explicit WindowFrame(QWidget* window);
    ~WindowFrame() override;

    // A fixed window cannot be resized, maximised or made full screen.
    void SetFixed(bool fixed);
    void SetCentred(bool centred) { centred_ = centred; }
    // The monitor the window is centred on; none: the primary one. The
    // window moves to another when the monitors change under it.
    void SetHome(QScreen* screen) { home_ = screen; }

    // The width with the frame; height and client sizes are the client's.
    void SetOuterWidth(int width);
    int OuterWidth() const;
    void SetClientSize(int width, int height);
    void SetClientHeight(int height);

    // After the window's own handling of each of its events.
    void Handle(QEvent* event);

    // Whether the window must keep the size a Wayland compositor gave it for
    // a state (maximised, full screen) until that state is undone and the
    // window has settled: any other size is a protocol error that ends the
    // connection.
    bool HeldToStateSize() const;

private:
    // The phase a window is in, and what moves it on:
    // - Hidden: not shown yet; sizes are kept for the showing. Its first
    //   showing makes it Normal.
    // - Normal: the frame is followed, the size kept, and where the window
    //   comes to rest is looked at. A fixed window given an unwanted state
    //   goes Settling (on Wayland by way of ShowingState).
    // - ShowingState (Wayland): a compositor takes a request to leave a
    //   state only once the window has shown itself in it; after a while
    //   the window asks to leave it and goes Settling.
    // - Settling: the state was undone and the window manager puts the
    //   window back; the frame comes and goes meanwhile. At the end the
    //   window takes its size and place back where the manager did not, and
    //   is Normal again.
    enum class Phase { Hidden, Normal, ShowingState, Settling };
    // Whether a request for the window's place repeats one that a window
    // manager undid by applying an older request of ours late.
    enum class Asking { Afresh, Again };

    bool InUnwantedState() const;
    int FrameExtra() const { return frame_.left() + frame_.right(); }
    QSize OuterSize() const;
    void FirstShown();
    void FollowFrame();
    void Look();
    void NoteWhereItIs();
    void PutBack(Asking asking = Asking::Afresh);
    void Centre(Asking asking = Asking::Afresh);
    void PutAt(QPoint outer, Asking asking);
    void KeepFixed();
    void AwaitStateShown();
    void StateShown();
    void UndoState();
    void Settle();
    void Settled();
    void KeepSize();
    void ApplySize();
    void Resize(int width, int height);
    void WatchScreens();
    void ScreensChanged();
    void KeepReachable();

    QWidget* window_;
    WindowManagerRecord record_;
    Phase phase_ = Phase::Hidden;
    bool fixed_ = false;
    bool centred_ = false;
    int outerWidth_ = -1;
    int clientHeight_ = -1;
    // The frame as last followed.
    QMargins frame_;
    // Whose place the window is at: none yet, the centre's (put back there
    // when its frame or size changes), or the one someone else moved it to
    // (kept from then on).
    enum class Placement { NotYetCentred, Centred, PlacedByUser };
    Placement placement_ = Placement::NotYetCentred;
    // Where the frame's top left belongs, unless NotYetCentred: where the
    // window was last centred or, once someone else has moved it, where they
    // put it.
    QPoint place_;
    QPointer<QScreen> home_;
    bool reachPending_ = false;
    // Put back after a stale request of ours, since the last fresh one.
    int putBacks_ = 0;
    static constexpr int MaxPutBacks = 3;
    // Timers, one job each: the end of Settling; the end of ShowingState;
    // where the frame is not announced, the next look at it; the window's
    // keeping still, after which where it is counts as its place.
    QTimer settled_;
    QTimer stateShown_;
    QTimer look_;
    int looks_ = 0;
    QTimer still_;
    // Sizes taken back in the current period, and the next look at the size:
    // after each one taken back, and once the period is over where more
    // came.
    QElapsedTimer corrections_;
    int correctionsMade_ = 0;
    QTimer sizeAgain_;
};
