// SPDX-License-Identifier: MIT
#include "platform/qt/windowing/DesktopSettings.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace {

// Answers whether the desktop's theme is a high-contrast one, by asking the X server over the
// connection Qt already holds. The first call that finds a connection creates a single watch,
// which looks up the owner of the settings selection, fetches its settings property and has the
// parser pick the theme's name out of the bytes. The answer is then kept. The first read also
// installs the watch as a native event filter, and it reads again when an event shows that the
// property or its owner changed, repainting the top-level windows if the answer flipped.
xcb_connection_t* Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Intern(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server create the atom if nobody has used the name yet, so that it can be
    // compared with later even when no manager has started. The reply is waited for.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The value of the string setting `wanted` in an XSETTINGS property: a byte
// order, three unused bytes, a serial, a count, then each setting: its type
// (0 integer, 1 string, 2 colour), one unused byte, its name's length, the
// name padded to four bytes, a serial, and the value (an integer; a length
// and the text padded to four; four 16-bit channels).
std::optional<QByteArray> StringSetting(const QByteArray& data, const QByteArray& wanted)
{
    // The header takes 12 bytes (1 + 3 + 4 + 4). The empty data of a failed property read ends
    // here too.
    if (data.size() < 12)
        return std::nullopt;
    const bool msbFirst = data[0] != 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = qsizetype(data.size());
    // Reads a number of `width` bytes in the sender's byte order, or nothing if it would run past
    // the end. The bytes 00 00 00 05, most significant first, are taken from the last one back and
    // give 5.
    const auto card = [&](qsizetype at, int width) -> std::optional<uint32_t> {
        if (at + width > size)
            return std::nullopt;
        uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= uint32_t(bytes[at + (msbFirst ? width - 1 - i : i)]) << (8 * i);
        return value;
    };
    const auto padded = [](uint32_t n) { return qsizetype((n + 3) & ~3u); };
    const std::optional<uint32_t> count = card(8, 4);
    qsizetype at = 12;
    for (uint32_t i = 0; count && i < *count; ++i) {
        const std::optional<uint32_t> nameLength = card(at + 2, 2);
        // One test covers the type, the padded name and the serial, so the reads below stay inside
        // the data. A name of 13 bytes is padded to 16, which puts the value 4 + 16 + 4 = 24 bytes
        // after the setting's start.
        if (!nameLength || at + 4 + padded(*nameLength) + 4 > size)
            return std::nullopt;
        const int type = bytes[at];
        const QByteArray name = data.mid(at + 4, *nameLength);
        at += 4 + padded(*nameLength) + 4;
        switch (type) {
        case 0:
            at += 4;
            break;
        case 1: {
            const std::optional<uint32_t> length = card(at, 4);
            // The text's padding is not asked for, so a last string without it is still read.
            // Should `at` then move past the end, the next setting's length cannot be read and the
            // search stops.
            if (!length || at + 4 + qsizetype(*length) > size)
                return std::nullopt;
            if (name == wanted)
                return data.mid(at + 4, *length);
            at += 4 + padded(*length);
            break;
        }
        case 2:
            at += 8;
            break;
        // The size of an unknown type's value is unknown, so the next setting cannot be found.
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The settings manager's window and what it last said; read again once it
// changes its settings or another manager takes over.
class SettingsWatch : public QAbstractNativeEventFilter {
public:
    bool HighContrast()
    {
        // Set before reading, so that a read that fails counts as an answer as well: it stays
        // false until an event calls for another.
        if (!known_) {
            known_ = true;
            highContrast_ = Read();
        }
        return highContrast_;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client, as manager announcements are; without
        // the mask they would match no kind.
        const uint8_t kind = event->response_type & 0x7f;
        bool changed = false;
        if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            changed = owner_ != XCB_NONE && notify->window == owner_ && notify->atom == settings_;
        } else if (kind == XCB_CLIENT_MESSAGE) {
            // A new manager announces itself to the root window (MANAGER).
            const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
            changed = client->type == manager_ && client->format == 32 && client->data.data32[1] == selection_;
        } else if (kind == XCB_DESTROY_NOTIFY) {
            changed = owner_ != XCB_NONE && reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == owner_;
        }
        if (changed && known_) {
            const bool before = highContrast_;
            highContrast_ = Read();
            // The property holds all the manager's settings, so a change may have nothing to do
            // with the theme.
            if (highContrast_ != before)
                for (QWidget* window : QApplication::topLevelWidgets())
                    window->update();
        }
        // The event is only looked at; Qt still has to handle it.
        return false;
    }

private:
    bool Read()
    {
        xcb_connection_t* connection = Connection();
        if (!connection)
            return false;
        // Also serves as the mark of a first read, which installs the filter.
        if (settings_ == XCB_ATOM_NONE) {
            // The first screen's manager: the program's windows are there.
            selection_ = Intern(connection, "_XSETTINGS_S0");
            settings_ = Intern(connection, "_XSETTINGS_SETTINGS");
            manager_ = Intern(connection, "MANAGER");
            qApp->installNativeEventFilter(this);
        }
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection_), nullptr);
        owner_ = owner ? owner->owner : xcb_window_t(XCB_NONE);
        free(owner);
        if (owner_ == XCB_NONE)
            return false;
        // Told of its changes, and of its end.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // Asked for before the property is fetched: a change made between the two requests would
        // otherwise go unnoticed.
        xcb_change_window_attributes(connection, owner_, XCB_CW_EVENT_MASK, &mask);
        // The length counts units of four bytes, so up to 262144 bytes are fetched. A property of
        // another type comes back without a value.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, owner_, settings_, settings_, 0, 1 << 16), nullptr);
        QByteArray data;
        if (reply && reply->format == 8)
            data = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                xcb_get_property_value_length(reply));
        free(reply);
        const std::optional<QByteArray> theme = StringSetting(data, "Net/ThemeName");
        return theme && theme->toLower().startsWith("highcontrast");
    }

    bool known_ = false;
    bool highContrast_ = false;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t settings_ = XCB_ATOM_NONE;
    xcb_atom_t manager_ = XCB_ATOM_NONE;
    // Looked up afresh by each read, since a new manager has another window; XCB_NONE while there
    // is none, which the filter tests for.
    xcb_window_t owner_ = XCB_NONE;
};

} // namespace

bool DesktopAsksHighContrast()
{
    // Tested on each call, before the watch exists, so that asking too early does not fix the
    // answer at false.
    if (!Connection())
        return false;
    static SettingsWatch watch;
    return watch.HighContrast();
}
