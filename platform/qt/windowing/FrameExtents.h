// SPDX-License-Identifier: MIT
#pragma once

// What the window manager says of the frame it puts around a window, read
// from the window itself on X11. Qt keeps its own copy of the frame's size,
// refreshed only when the window is moved or resized; a window manager that
// announces the frame after its last move leaves that copy stale. And where
// such a frame lies among the monitors of the desktop.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QScreen;

// Whether the windows are on an X server, where window managers announce
// their frames.
bool OnX11();

// Whether the windows are on a Wayland compositor of their own (no XWayland).
bool OnWayland();

// The frame's widths (_NET_FRAME_EXTENTS) around `window`, a top-level
// widget; none where the desktop is not X11 or the window manager has not
// said (yet).
std::optional<QMargins> WindowManagerFrame(QWidget* window);

// Where the client area of `window` is on the screen, asked of the X server:
// Qt's copy lags behind while a window manager takes and frames the window.
// None where the desktop is not X11.
std::optional<QPoint> ClientOnScreen(QWidget* window);

// Whether the X server has `window` mapped. Where a window manager runs, it
// maps a window (and so takes it) only once it has carried out the requests
// the window made before: until then the X server still has the window where
// it was created, whatever place it asked for. Where the desktop is not X11,
// whether Qt shows it.
bool MappedOnServer(QWidget* window);

// Asks the X server for `window`'s client size alone, leaving its place to
// whoever decides it: Qt's own resize asks for its idea of the place too,
// which lags behind a window manager that has just moved the window. False
// where the desktop is not X11 or the window has no native window yet.
bool ResizeOnServer(QWidget* window, QSize size);

// Where `window`'s outer frame lies on the desktop: its client area as the X
// server has it, with the frame its window manager announced; elsewhere as
// Qt knows it.
QRect FrameOnDesktop(QWidget* window);

// Where a window whose outer size (its frame included) is `outer` goes to be
// centred on `screen`, or else on the primary one, clear of its task bars, by the
// rule both toolkits share (common/Placement.h); none without a screen.
std::optional<QPoint> CentredOnScreen(QSize outer, const QScreen* screen = nullptr);

// The monitor that holds the largest part of `outer`, a frame on the
// desktop; the primary one where none holds any of it (none without a
// screen).
QScreen* ScreenHolding(const QRect& outer);

// Whether `outer` lies wholly on the monitors taken together: a frame that
// reaches past them may hide its title bar or a button where nothing can
// show it.
bool WhollyOnScreens(const QRect& outer);

// Whether the window manager has made `window` maximised (either way) or
// full screen, by its own record of the window's state (_NET_WM_STATE). Qt
// keeps a copy of it, but misses a window manager that drops the record
// instead of emptying it.
bool WindowManagerMaximisedOrFullScreen(QWidget* window);

// Asks the window manager to take `window` out of the maximised and
// full-screen states, as Qt would if its copy were right.
void AskForNormalState(QWidget* window);

// Calls `changed` whenever the window manager announces another frame for
// `window`, or another state, and `mapped` whenever `window` is mapped (on
// X11 only).
class FrameWatch : public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, std::function<void()> changed, std::function<void()> mapped);
    ~FrameWatch() override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    QWidget* window_;
    std::function<void()> changed_;
    std::function<void()> mapped_;
};
