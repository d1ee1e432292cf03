#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A small window manager that is always busy: it applies a program's
requests to move or resize its windows late, and several that came close
together in the wrong order, the oldest last. It puts no frame around a
window (it announces a frame of nothing). Asked to, it makes a window full
screen at once, refusing requests for its geometry meanwhile as window
managers do, and puts it back late, with the requests that come meanwhile.
Asked by a pager to move a window (_NET_MOVERESIZE_WINDOW), it does as
fluxbox was seen to under load: it first makes the client taller by fluxbox's
19 pixels where it is, and moves it only a moment later.

Usage: latewm.py  (on $DISPLAY; runs until killed)
"""
import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.error import BadWindow

# How long a request waits, from the first of a burst.
DELAY = 0.2
# How long a pager's move waits after its resize.
MOVE_AFTER = 0.1


class LateManager:
    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root
        self.atom = lambda name: self.d.intern_atom(name)
        self.root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()
        check = self.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
        for window in (self.root, check):
            window.change_property(self.atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
        check.change_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"), 8, b"latewm")
        supported = [self.atom(n) for n in ("_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE",
                                              "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS",
                                              "_NET_MOVERESIZE_WINDOW")]
        self.root.change_property(self.atom("_NET_SUPPORTED"), Xatom.ATOM, 32, supported)
        self.pending = []  # (window, request) in the order they came
        self.due = None
        self.saved = {}  # window id -> geometry before full screen
        self.d.flush()

    def full_screen(self, window):
        return window.id in self.saved

    def map(self, window):
        window.change_property(self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32, [0, 0, 0, 0])
        window.change_property(self.atom("WM_STATE"), self.atom("WM_STATE"), 32, [1, 0])
        window.map()

    def request(self, e):
        if self.full_screen(e.window):
            return
        self.later(e.window, {name: getattr(e, name) for name in
                              ("value_mask", "x", "y", "width", "height", "border_width")})

    def later(self, window, request):
        if not self.pending:
            self.due = time.monotonic() + DELAY
        self.pending.append((window, request))

    def apply_pending(self):
        # Busy with the windows, the manager takes the newest first.
        for window, r in reversed(self.pending):
            if self.full_screen(window):
                continue
            fields = {}
            for bit, name in ((X.CWX, "x"), (X.CWY, "y"), (X.CWWidth, "width"), (X.CWHeight, "height"),
                              (X.CWBorderWidth, "border_width")):
                if r["value_mask"] & bit:
                    fields[name] = r[name]
            try:
                window.configure(**fields)
            except BadWindow:
                pass
        self.pending, self.due = [], None

    def state(self, e):
        action, first, second = e.data[1][0], e.data[1][1], e.data[1][2]
        if self.atom("_NET_WM_STATE_FULLSCREEN") not in (first, second):
            return
        window = e.window
        want = {0: False, 1: True, 2: not self.full_screen(window)}.get(action)
        if want is None or want == self.full_screen(window):
            return
        state = self.atom("_NET_WM_STATE")
        if want:
            g = window.get_geometry()
            self.saved[window.id] = (g.x, g.y, g.width, g.height)
            screen = self.d.screen()
            window.configure(x=0, y=0, width=screen.width_in_pixels, height=screen.height_in_pixels)
            window.change_property(state, Xatom.ATOM, 32, [self.atom("_NET_WM_STATE_FULLSCREEN")])
        else:
            # The state goes at once; the place and size come back late,
            # with the requests that come meanwhile.
            x, y, width, height = self.saved.pop(window.id)
            window.change_property(state, Xatom.ATOM, 32, [])
            self.later(window, dict(value_mask=X.CWX | X.CWY | X.CWWidth | X.CWHeight, x=x, y=y, width=width,
                                    height=height, border_width=0))

    def pager_move(self, e):
        flags, x, y = e.data[1][0], e.data[1][1], e.data[1][2]
        if self.full_screen(e.window) or not flags & (1 << 8 | 1 << 9):
            return
        try:
            g = e.window.get_geometry()
            e.window.configure(height=g.height + 19)
            self.d.flush()
            time.sleep(MOVE_AFTER)
            e.window.configure(x=x if flags & 1 << 8 else g.x, y=y if flags & 1 << 9 else g.y)
        except BadWindow:
            pass

    def run(self):
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.MapRequest:
                    self.map(e.window)
                elif e.type == X.ConfigureRequest:
                    self.request(e)
                elif e.type == X.ClientMessage and e.client_type == self.atom("_NET_WM_STATE"):
                    self.state(e)
                elif e.type == X.ClientMessage and e.client_type == self.atom("_NET_MOVERESIZE_WINDOW"):
                    self.pager_move(e)
                elif e.type == X.DestroyNotify:
                    self.saved.pop(e.window.id, None)
            if self.due is not None and time.monotonic() >= self.due:
                self.apply_pending()
            self.d.flush()
            wait = None if self.due is None else max(0.0, self.due - time.monotonic())
            select.select([self.d], [], [], wait)


if __name__ == "__main__":
    try:
        LateManager().run()
    except KeyboardInterrupt:
        sys.exit(0)
