// SPDX-License-Identifier: MIT
#include "FrameExtents.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {

// Null without an application object or when Qt runs on a platform other than X11; the callers
// take that as having no frame to read.
xcb_connection_t* Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection)
{
    // Kept between calls to save a round trip to the server. A failed request leaves it at
    // XCB_ATOM_NONE, so the next call asks again.
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        static const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (reply) {
            atom = reply->atom;
            free(reply);
        }
    }
    return atom;
}

} // namespace

bool OnX11()
{
    return Connection() != nullptr;
}

std::optional<QMargins> WindowManagerFrame(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    // The state is tested before winId(), which would otherwise create the native window as a side
    // effect.
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, id, FrameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> frame;
    // Four 32-bit values make 16 bytes; an absent property or one of another shape leaves the
    // frame empty.
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        // QMargins wants left, top, right, bottom, so the middle two change places: 4, 6, 30, 5
        // becomes left 4, top 30, right 6, bottom 5.
        const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply));
        // left, right, top, bottom
        frame = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }
    free(reply);
    return frame;
}

FrameWatch::FrameWatch(QWidget* window, std::function<void()> changed)
    : window_(window)
    , changed_(std::move(changed))
{
    if (Connection())
        qApp->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch()
{
    // The application object may be gone before this one.
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

bool FrameWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off before
    // comparing.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (window_->testAttribute(Qt::WA_WState_Created) && property->window == xcb_window_t(window_->winId()) &&
        property->atom == FrameExtentsAtom(Connection()))
        changed_();
    // False lets Qt go on to handle the event itself.
    return false;
}
