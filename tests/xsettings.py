# SPDX-License-Identifier: MIT
"""A desktop's settings manager in small (XSETTINGS), as GNOME's, Xfce's and
MATE's publish their theme: it owns the first screen's settings selection and
holds one string setting, Net/ThemeName, which the test changes at will."""
import struct

from Xlib import X, display
from Xlib.protocol import event


def _padded(data):
    return data + b"\0" * (-len(data) % 4)


def settings_property(serial, theme):
    """The property's bytes, least significant byte first: one string."""
    name = b"Net/ThemeName"
    value = theme.encode()
    setting = struct.pack("<BxH", 1, len(name)) + _padded(name) + struct.pack("<II", serial, len(value)) \
        + _padded(value)
    return struct.pack("<BxxxII", 0, serial, 1) + setting


class SettingsManager:
    def __init__(self, display_name, theme):
        self.d = display.Display(display_name)
        root = self.d.screen().root
        self.atom = self.d.intern_atom("_XSETTINGS_SETTINGS")
        selection = self.d.intern_atom("_XSETTINGS_S0")
        self.window = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
        self.serial = 0
        self.set_theme(theme)
        self.window.set_selection_owner(selection, X.CurrentTime)
        announce = event.ClientMessage(window=root, client_type=self.d.intern_atom("MANAGER"),
                                       data=(32, [X.CurrentTime, selection, self.window.id, 0, 0]))
        root.send_event(announce, event_mask=X.StructureNotifyMask)
        self.d.sync()

    def set_theme(self, theme):
        self.serial += 1
        self.window.change_property(self.atom, self.atom, 8, settings_property(self.serial, theme))
        self.d.sync()

    def close(self):
        self.window.destroy()
        self.d.close()
