// SPDX-License-Identifier: MIT
#include "platform/qt/windowing/FrameExtents.h"

#include "platform/common/Placement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Asks the X server directly about a widget's window: its frame, the place of its client area,
// whether it is mapped, and whether it is maximised or full-screen. It also sends requests to
// resize the window or return it to normal. The X11 functions borrow Qt's own connection and,
// without one, give an empty, false or Qt-derived answer. Properties are read through one helper
// and atoms looked up through another, which caches them. The screen functions work from Qt's list
// of screens instead. FrameWatch calls back when the server reports a change, so that its user can
// ask again.
xcb_connection_t* Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// These index the table of names in AtomOf, so both must keep the same order; AtomCount sizes the
// tables and has to stay last.
enum Atom { FrameExtents, WmState, Fullscreen, MaximisedVert, MaximisedHorz, AtomCount };

xcb_atom_t AtomOf(xcb_connection_t* connection, Atom which)
{
    static const char* const names[AtomCount] = {"_NET_FRAME_EXTENTS", "_NET_WM_STATE",
        "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};
    static xcb_atom_t atoms[AtomCount] = {};
    // A name costs one round trip to the server, then comes from the table. If the lookup fails
    // the entry stays empty and the next call tries again.
    if (atoms[which] == XCB_ATOM_NONE) {
        const char* name = names[which];
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        if (reply) {
            atoms[which] = reply->atom;
            free(reply);
        }
    }
    return atoms[which];
}

// The 32-bit values of a property of `window`, at most `count` of them.
std::vector<quint32> Property(
    xcb_connection_t* connection, QWidget* window, Atom which, xcb_atom_t type, uint32_t count)
{
    std::vector<quint32> values;
    // winId() would create the native window if there were none yet, so a mere question must not
    // get that far. The other functions here test this for the same reason.
    if (!window->testAttribute(Qt::WA_WState_Created))
        return values;
    const auto id = xcb_window_t(window->winId());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, AtomOf(connection, which), type, 0, count), nullptr);
    // A property that is not set comes back with no type and format 0. The length is in bytes: 16
    // of them make 4 values.
    if (reply && reply->type == type && reply->format == 32) {
        const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply));
        values.assign(value, value + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

} // namespace

bool OnX11()
{
    return Connection() != nullptr;
}

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Nothing, rather than margins of 0, when the window manager has not published a frame, since 0 is
// a valid answer for a window without one. The property's order differs from QMargins' left, top,
// right, bottom: 1, 1, 30, 1 becomes QMargins(1, 30, 1, 1).
std::optional<QMargins> WindowManagerFrame(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return std::nullopt;
    const std::vector<quint32> value = Property(connection, window, FrameExtents, XCB_ATOM_CARDINAL, 4);
    if (value.size() != 4)
        return std::nullopt;
    // left, right, top, bottom
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

std::optional<QPoint> ClientOnScreen(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Translates the window's own corner to the root window, which holds however deeply the window
    // manager has nested it in frames. At a ratio of 2, a reply of 200, 100 gives 100, 50.
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(connection,
        xcb_translate_coordinates(connection, xcb_window_t(window->winId()), root, 0, 0), nullptr);
    std::optional<QPoint> place;
    // In device pixels, where Qt's places are scaled (from a screen at the
    // origin).
    if (reply)
        place = (QPointF(reply->dst_x, reply->dst_y) / window->devicePixelRatioF()).toPoint();
    free(reply);
    return place;
}

bool MappedOnServer(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    // Without an X server to ask, Qt's own view has to do.
    if (!connection)
        return window->isVisible();
    if (!window->testAttribute(Qt::WA_WState_Created))
        return false;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, xcb_window_t(window->winId())), nullptr);
    // Mapped itself, whether or not the frame it lies in is mapped yet.
    const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    free(reply);
    return mapped;
}

// `size` goes to the server unscaled, so it counts device pixels. True means that the request was
// sent, not that it was granted: the window manager may change or ignore it.
bool ResizeOnServer(QWidget* window, QSize size)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return false;
    const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
    xcb_configure_window(connection, xcb_window_t(window->winId()),
        XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    // Requests wait in a buffer on our side; with no reply to wait for, nothing else here would
    // send it.
    xcb_flush(connection);
    return true;
}

// A client area of 400 by 300 at 100, 130 with margins of 1, 30, 1, 1 gives 402 by 331 at 99, 100.
// With no frame published, the result is the client area alone.
QRect FrameOnDesktop(QWidget* window)
{
    const std::optional<QPoint> client = ClientOnScreen(window);
    const std::optional<QMargins> frame = WindowManagerFrame(window);
    if (!client)
        return window->frameGeometry();
    return QRect(*client, window->size()).marginsAdded(frame.value_or(QMargins()));
}

std::optional<QPoint> CentredOnScreen(QSize outer, const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // There may be no screen at all, even a primary one.
    if (!screen)
        return std::nullopt;
    const auto area = [](const QRect& r) { return WindowPlacement::Area {r.x(), r.y(), r.width(), r.height()}; };
    const WindowPlacement::Point place =
        WindowPlacement::Centred(outer.width(), outer.height(), area(screen->geometry()), area(screen->availableGeometry()));
    return QPoint(place.left, place.top);
}

QScreen* ScreenHolding(const QRect& outer)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<WindowPlacement::Area> monitors;
    for (const QScreen* screen : screens) {
        const QRect r = screen->geometry();
        monitors.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    // The monitors are listed in the order of `screens`, so the index that comes back picks the
    // screen; one outside the list falls back to the primary screen.
    const int holding = WindowPlacement::MonitorHolding(monitors, {outer.x(), outer.y(), outer.width(), outer.height()},
        int(screens.indexOf(QGuiApplication::primaryScreen())));
    return holding >= 0 && holding < screens.size() ? screens[holding] : QGuiApplication::primaryScreen();
}

bool WhollyOnScreens(const QRect& outer)
{
    // Taking away one screen after another lets a window span several. With two screens 1920 wide
    // side by side, a window 300 wide at x = 1800 leaves nothing over; with the first alone, a
    // strip 180 wide remains.
    QRegion beyond(outer);
    for (const QScreen* screen : QGuiApplication::screens())
        beyond -= screen->geometry();
    return beyond.isEmpty();
}

bool WindowManagerMaximisedOrFullScreen(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return false;
    const xcb_atom_t unwanted[] = {
        AtomOf(connection, Fullscreen), AtomOf(connection, MaximisedVert), AtomOf(connection, MaximisedHorz)};
    // One of the three states is enough, so a window maximised in one direction only counts too.
    for (quint32 state : Property(connection, window, WmState, XCB_ATOM_ATOM, 64))
        if (std::find(std::begin(unwanted), std::end(unwanted), state) != std::end(unwanted))
            return true;
    return false;
}

// Only a request: the window manager decides, and its answer shows later as a change of the state
// property, which FrameWatch reports.
void AskForNormalState(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Each request names at most two states: remove (0) them, from a
    // normal application (1).
    const std::pair<Atom, Atom> pairs[] = {{Fullscreen, Fullscreen}, {MaximisedVert, MaximisedHorz}};
    // Full screen goes in a message of its own, the two directions of maximising together in the
    // next, so that they can be undone in one step.
    for (const auto& [first, second] : pairs) {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window->winId());
        event.type = AtomOf(connection, WmState);
        event.data.data32[0] = 0;
        event.data.data32[1] = AtomOf(connection, first);
        event.data.data32[2] = first == second ? 0 : AtomOf(connection, second);
        event.data.data32[3] = 1;
        // The event goes to the root window with the masks under which a window manager listens
        // there, not to the window itself.
        xcb_send_event(connection, 0, root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

// `window` is used at events until the watch is destroyed, so it must outlive it. Both functions
// are called untested and must not be empty. Off X11 no filter is installed and neither is called.
FrameWatch::FrameWatch(QWidget* window, std::function<void()> changed, std::function<void()> mapped)
    : window_(window)
    , changed_(std::move(changed))
    , mapped_(std::move(mapped))
{
    if (Connection())
        qApp->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch()
{
    // The application may already be gone when the watch is destroyed.
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

// Runs before Qt handles the event, so what Qt itself says of the window may still be the old
// state during the callbacks. Returning false lets Qt go on with it.
bool FrameWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_MAP_NOTIFY) {
        const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
        if (window_->testAttribute(Qt::WA_WState_Created) && map->window == xcb_window_t(window_->winId()))
            mapped_();
        return false;
    }
    if (kind != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    // The window test comes first, as the filter sees the events of all the program's windows.
    // Only the fact of a change is passed on; the callback has to read the new values itself.
    if (window_->testAttribute(Qt::WA_WState_Created) && property->window == xcb_window_t(window_->winId()) &&
        (property->atom == AtomOf(Connection(), FrameExtents) ||
            property->atom == AtomOf(Connection(), WmState)))
        changed_();
    return false;
}
