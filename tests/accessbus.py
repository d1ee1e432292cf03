# SPDX-License-Identifier: MIT
"""What the tests that read the program over the desktop's accessibility
bus share: the bus itself, the program on it, and a sieve to check against."""
import time

import pyatspi
from gi.repository import Gio, GLib
from sieve import primes_below
from xdesktop import wait_for


def primes_from(start, count):
    return [n for n in primes_below(20000) if n >= start][:count]


def find(node, role, depth=0):
    if node.getRoleName() == role:
        yield node
    if depth < 6:
        for child in node:
            yield from find(child, role, depth + 1)


def bus_with_registry(seconds=20):
    """Waits until the accessibility bus is up, where a screen reader looks
    for it, and starts its registry there; whether both are running."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(connection, name, path, interface, method, args=None):
        return connection.call_sync(name, path, interface, method, args, None, Gio.DBusCallFlags.NONE, 5000,
                                    None).unpack()

    def owned(connection, name):
        return call(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "NameHasOwner", GLib.Variant("(s)", (name,)))[0]

    if not wait_for(lambda: owned(session, "org.a11y.Bus"), bool, seconds):
        return False
    address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    # Started as its first caller would start it, answered once it runs.
    started = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                   "StartServiceByName", GLib.Variant("(su)", ("org.a11y.atspi.Registry", 0)))[0]
    return started in (1, 2) and owned(bus, "org.a11y.atspi.Registry")


def wait_for_app(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None
