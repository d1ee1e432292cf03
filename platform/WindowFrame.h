// SPDX-License-Identifier: MIT
#pragma once

// A top-level window's size and place against its window manager, for the
// layer's own use.

#include "FrameExtents.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <memory>
#include <optional>

class QEvent;
class QWidget;

// Where a window whose outer size (its frame included) is `outer` goes to be
// centred on the primary screen: left = (screen width - outer width) div 2,
// top likewise, each at least 0; none without a screen.
std::optional<QPoint> CentredOnScreen(QSize outer);

// Keeps a window at the outer width and client height it was given, follows
// the frame the window manager puts around it (known only once it has taken
// the window, and announced on X11, read from FrameExtents), undoes
// maximised and full-screen states of a fixed-size window, and centres it
// when asked to. The window passes its events to Handle.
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
    int FrameExtra() const { return Frame().left() + Frame().right(); }
    void FollowFrame();
    void KeepFixed();
    void KeepSize();
    void ApplySize();
    void Centre();
    void Resize(int width, int height);
    void TimerFired();

    QWidget* window_;
    bool fixed_ = false;
    bool centred_ = false;
    int outerWidth_ = -1;
    int clientHeight_ = -1;
    int frameExtra_ = 0;
    bool shown_ = false;
    std::unique_ptr<FrameWatch> watch_;
    std::optional<QMargins> announced_;
    // One timer: the end of a settling time after a state was undone, or,
    // where the frame is not announced, the next look at it.
    QTimer timer_;
    QElapsedTimer settling_;
    int looks_ = 0;
    // Sizes taken back in the last second.
    QElapsedTimer corrections_;
    int correctionsMade_ = 0;
    static constexpr int MaxCorrections = 5;
};
