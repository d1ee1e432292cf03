# SPDX-License-Identifier: MIT
"""A test's own client of the X server, for what xdotool and xprop do not
offer: messages to windows and to the window manager, events read back,
and round trips that show the program and the window manager have handled
what came before."""
import ctypes
import subprocess
import time


def wait_for(probe, ok, seconds=10):
    """Probes until ok(result) holds or time runs out; returns the last result."""
    end = time.time() + seconds
    while True:
        result = probe()
        if ok(result) or time.time() > end:
            return result
        time.sleep(0.1)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage), ("xproperty", _PropertyEvent),
                ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE, _PROPERTY_NOTIFY, _MAP_NOTIFY, _UNMAP_NOTIFY, _CONFIGURE_NOTIFY = 33, 28, 19, 18, 22
_STRUCTURE_NOTIFY, _SUBSTRUCTURE_NOTIFY, _SUBSTRUCTURE_REDIRECT, _PROPERTY_CHANGE = 1 << 17, 1 << 19, 1 << 20, 1 << 22
_stamps = iter(range(1, 1 << 31))


class Connection:
    """A connection of the test's own to the X server, for what xdotool and
    xprop do not offer: sending client messages and reading events."""

    def __init__(self, display):
        x = self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetAtomName.restype = ctypes.c_void_p
        x.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise SystemExit("cannot open %s" % display)
        self.root = x.XDefaultRootWindow(self.dpy)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self.dpy:
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None

    def atom(self, name):
        return self.x.XInternAtom(self.dpy, name, 0)

    def atom_name(self, atom):
        pointer = self.x.XGetAtomName(self.dpy, atom)
        name = ctypes.string_at(pointer).decode()
        self.x.XFree(pointer)
        return name

    def select(self, window, mask):
        self.x.XSelectInput(self.dpy, window, mask)
        self.x.XFlush(self.dpy)

    def send(self, window, message_type, data, to_root=False):
        """Sends a 32-bit client message about `window`: to the window itself,
        or to the root window as requests to the window manager go."""
        event = _Event()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.atom(message_type)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = self.atom(value) if isinstance(value, bytes) else value
        if to_root:
            self.x.XSendEvent(self.dpy, self.root, 0, _SUBSTRUCTURE_REDIRECT | _SUBSTRUCTURE_NOTIFY,
                              ctypes.byref(event))
        else:
            self.x.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.dpy)

    def events(self, until=None):
        """The events that have come; with `until` (a time), the first that
        comes before it, or none."""
        while True:
            if self.x.XPending(self.dpy):
                event = _Event()
                self.x.XNextEvent(self.dpy, ctypes.byref(event))
                yield event
            elif until is None or time.time() > until:
                return
            else:
                time.sleep(0.01)

    def first(self, ok, seconds):
        """The first event for which ok(event) holds, or None after `seconds`."""
        return next((e for e in self.events(time.time() + seconds) if ok(e)), None)


def answers(display, window, seconds=10):
    """Whether the program that owns `window` answers two pings in turn: the
    first answer says it has read what was sent to it before, the second
    that it has been round its event loop since, handling what it read."""
    with Connection(display) as x:
        x.select(x.root, _STRUCTURE_NOTIFY | _SUBSTRUCTURE_NOTIFY)
        ping = x.atom(b"_NET_WM_PING")
        for _ in range(2):
            stamp = next(_stamps)
            x.send(window, b"WM_PROTOCOLS", [ping, stamp, window])
            if x.first(lambda e: e.type == _CLIENT_MESSAGE and tuple(e.xclient.data[:2]) == (ping, stamp),
                       seconds) is None:
                return False
    return True


def manager_answers(display, seconds=10):
    """Whether the window manager answers a request (the frame it would give
    a window of the test's own): a sign that it has handled what it was sent
    before, a window to map among it."""
    with Connection(display) as x:
        probe = x.x.XCreateSimpleWindow(x.dpy, x.root, 0, 0, 1, 1, 0, 0, 0)
        x.select(probe, _PROPERTY_CHANGE)
        extents = x.atom(b"_NET_FRAME_EXTENTS")
        x.send(probe, b"_NET_REQUEST_FRAME_EXTENTS", [], to_root=True)
        said = x.first(lambda e: e.type == _PROPERTY_NOTIFY and e.xproperty.atom == extents, seconds)
        x.x.XDestroyWindow(x.dpy, probe)
        return said is not None


def handled(display, window, manager=False):
    """Whether everything sent before has been handled: by the window manager
    (where there is one, and again for what the program asked of it in
    turn) and by the program that owns `window`."""
    return ((not manager or manager_answers(display)) and answers(display, window)
            and (not manager or manager_answers(display)))


class Watch:
    """What happens to a window from now on: "map", "unmap", "configure",
    and the names of the properties that change."""

    KINDS = {_MAP_NOTIFY: "map", _UNMAP_NOTIFY: "unmap", _CONFIGURE_NOTIFY: "configure"}

    def __init__(self, display, window):
        self.connection, self.window, self.seen = Connection(display), window, []
        self.connection.select(window, _STRUCTURE_NOTIFY | _PROPERTY_CHANGE)

    def __call__(self):
        for event in self.connection.events():
            if event.type == _PROPERTY_NOTIFY:
                self.seen.append(self.connection.atom_name(event.xproperty.atom))
            elif event.type in self.KINDS:
                self.seen.append(self.KINDS[event.type])
        return self.seen

    def close(self):
        self.connection.close()


def _client_message(display, window, message_type, data, to_root=False):
    with Connection(display) as x:
        x.send(window, message_type, data, to_root)


def send_close(display, window):
    """Asks the window to close as a window manager does (WM_DELETE_WINDOW)."""
    _client_message(display, window, b"WM_PROTOCOLS", [b"WM_DELETE_WINDOW"])


def closes(display, window, program, seconds=10):
    """Asks the window to close as send_close does; the program's exit
    status once it has ended, or None where it is still running after
    `seconds`."""
    send_close(display, window)
    try:
        return program.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def request_state(display, window, state, add=True):
    """Asks the window manager, as a pager or a key binding does, to add (or
    remove) a state such as b"_NET_WM_STATE_FULLSCREEN"."""
    _client_message(display, window, b"_NET_WM_STATE", [1 if add else 0, state, 0, 1], to_root=True)


def request_state_handled(display, window, state, seconds=10):
    """Asks for a state as request_state does; whether the window manager
    took the request up (the window's state changed) and it and the program
    have handled what followed."""
    watch = Watch(display, window)
    try:
        request_state(display, window, state)
        took = "_NET_WM_STATE" in wait_for(watch, lambda seen: "_NET_WM_STATE" in seen, seconds)
        return took and handled(display, window, manager=True)
    finally:
        watch.close()
