// SPDX-License-Identifier: MIT
#pragma once

// What passed between a top-level window and its window manager, for the
// layer's own use: the frame the manager announced, and the places the
// window asked for.

#include "platform/qt/windowing/FrameExtents.h"

#include <QMargins>
#include <QPoint>
#include <QSize>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

class WindowManagerRecord {
public:
    explicit WindowManagerRecord(QWidget* window);
    ~WindowManagerRecord();

    // From the window's first showing on: reads the frame the window
    // manager announced, calls `changed` whenever it announces another
    // frame or state, and `mapped` whenever the window is mapped (on X11).
    void Watch(std::function<void()> changed, std::function<void()> mapped);

    // The frame's widths: as the window manager announced them on X11 (none
    // said yet: no frame), else as Qt knows them.
    QMargins Frame() const;

    // The client's place on the screen, asked of the X server where it can
    // be, else as Qt knows it.
    QPoint ClientPlace() const;

    // Whether the window is mapped on the X server (elsewhere: shown). Until
    // a window manager has mapped it, ClientPlace is where the window was
    // created: the places it asked for wait for the manager.
    bool Mapped() const;

    // Asks for the client area at `client` on the screen. Every place asked
    // for on the way is recorded.
    void MoveClient(QPoint client);

    // Asks for the client's size alone, without its place.
    void ResizeClient(QSize size);

    // Whether `client` is a place the window asked for lately: a window
    // manager busy with the window may apply an older request after a newer
    // one.
    bool Asked(QPoint client) const;

private:
    void Ask(QPoint client, QPoint qtInset);

    QWidget* window_;
    std::unique_ptr<FrameWatch> watch_;
    std::optional<QMargins> announced_;
    std::vector<QPoint> asked_;
    static constexpr std::size_t MaxAsked = 8;
};
