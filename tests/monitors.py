#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program on a desk of more than one monitor, and on a screen that
changes while it runs: an X server that can be resized and split into
monitors (Xvnc, with no network port), with and without a window manager.

A message is centred on the monitor that holds the window. When the screen
shrinks or a monitor goes away so that the window's outer frame no longer
lies wholly on the monitors, the window is centred again on the monitor that
holds most of it, or on the primary one; a change that leaves it on them
moves nothing. A window larger than its screen keeps its top-left corner on it.

Usage: monitors.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile

from xdesktop import (OUTER_W, Checks, Screen, request_state, send_close, start_openbox, start_x_server, stop,
                      wait_for, wait_still)

PROGRAM = sys.argv[1]
A, B = (0, 0, 1600, 1200), (1600, 0, 1600, 1200)
# Monitors as name, left and width (all 1200 high at the top), the first
# on the server's one output and primary.
TWO = (("A", 0, 1600), ("B", 1600, 1600))
THREE = (("A", 0, 1400), ("B", 1400, 1000), ("C", 2400, 800))
check = Checks()


def start_xvnc(size):
    """Starts Xvnc on a free display, listening on no port; returns the
    process and the display name."""
    return start_x_server(["Xvnc", "-geometry", size, "-depth", "24", "-SecurityTypes", "None",
                           "-rfbport", "-1", "-nolisten", "tcp"])


class Desk:
    """An X server of its own, optionally split into monitors side by side,
    optionally under openbox, with the program on it."""

    def __init__(self, bare, size, monitors=(), manager=False):
        self.server, self.display = start_xvnc(size)
        self.tmp = tempfile.TemporaryDirectory()
        self.env = dict(bare, DISPLAY=self.display, XDG_RUNTIME_DIR=self.tmp.name, HOME=self.tmp.name)
        self.screen = Screen(self.env)
        self.manager = self.program = None
        for name, left, width in monitors:
            self.add_monitor(name, left, width, "none" if left else "VNC-0")
        if monitors:
            self.xrandr("--output", "VNC-0", "--primary")
        if manager:
            self.manager = start_openbox(self.env)
        self.program = subprocess.Popen([PROGRAM], env=self.env)
        self.window = self.screen.main_window()
        self.extents = [0, 0, 0, 0]
        if manager:
            self.extents = wait_for(lambda: self.screen.frame_extents(self.window), bool) or self.extents

    def xrandr(self, *args):
        self.screen.run("xrandr", *args)

    def add_monitor(self, name, left, width, output="none"):
        # At about 96 dpi: width and height in millimetres after the slash.
        self.xrandr("--setmonitor", name, "%d/%dx1200/318+%d+0" % (width, width * 423 // 1600, left), output)

    def outer(self, window=None):
        """A window's outer frame on the screen: x, y, width, height."""
        window = window or self.window
        x, y, width, height = self.screen.client_geometry(window)
        left, right, top, bottom = self.screen.frame_extents(window) or [0, 0, 0, 0]
        return x - left, y - top, width + left + right, height + top + bottom

    def settled(self, ok=lambda g: True, seconds=10):
        return wait_still(self.outer, lambda g: g[2] == OUTER_W and ok(g), seconds=seconds)

    def move(self, x, y):
        if self.manager:
            self.screen.run("wmctrl", "-i", "-r", str(self.window), "-e", "0,%d,%d,-1,-1" % (x, y))
        else:
            self.screen.run("xdotool", "windowmove", str(self.window), str(x), str(y))
        return self.settled(lambda g: abs(g[0] - x) < 40 and abs(g[1] - y) < 40)

    def message(self, monitor):
        """Types a number that is too big and clicks "volgende"; returns the
        message's outer frame once it keeps still centred on `monitor` (or
        time runs out), and closes it."""
        x, y = self.screen.client_geometry(self.window)[:2]
        self.screen.run("xdotool", "mousemove", str(x + 60), str(y + 124), "click", "1")
        self.screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        self.screen.run("xdotool", "type", "--delay", "30", "999999999")
        self.screen.run("xdotool", "mousemove", str(x + 60), str(y + 160), "click", "1")

        def others():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)],
                                   env=self.env, capture_output=True, timeout=20).stdout.split()
            return [int(w) for w in found if int(w) != self.window]

        shown = wait_for(others, bool)
        if not shown:
            return None
        # Centred once the window manager has said what its frame is.
        box = wait_still(lambda: self.outer(shown[0]), lambda g: centred_on(monitor, g), still=0.7)
        send_close(self.display, shown[0])
        wait_for(others, lambda w: not w)
        return box

    def close(self):
        stop(self.program, self.manager, self.server)


def centred_on(monitor, outer):
    """Whether `outer` is centred on `monitor`, to the pixel."""
    mx, my, mw, mh = monitor
    x, y, w, h = outer
    return x == mx + max(0, (mw - w) // 2) and y == my + max(0, (mh - h) // 2)


def inside(area, outer):
    ax, ay, aw, ah = area
    x, y, w, h = outer
    return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


def messages_follow_the_window(bare):
    desk = Desk(bare, "3200x1200", TWO, manager=True)
    try:
        start = desk.settled(lambda g: g[0] < 1600)
        check(centred_on(A, start), "two monitors: the window starts centred on the primary one %r" % (start,))
        box = desk.message(A)
        check(box is not None and centred_on(A, box),
              "with the window on the primary monitor, number too big is centred there %r" % (box,))
        moved = desk.move(2000, 300)
        check(inside(B, moved), "moved onto the second monitor %r" % (moved,))
        box = desk.message(B)
        check(box is not None and centred_on(B, box),
              "with the window on the second monitor, number too big is centred on it %r" % (box,))
    finally:
        desk.close()


def shrinking_screen(bare, manager):
    how = "under openbox" if manager else "without a window manager"
    desk = Desk(bare, "1920x1200", manager=manager)
    try:
        start = desk.settled()
        check(centred_on((0, 0, 1920, 1200), start), "%s: centred on 1920x1200 %r" % (how, start))
        desk.xrandr("-s", "1024x768")
        back = desk.settled(lambda g: inside((0, 0, 1024, 768), g))
        check(centred_on((0, 0, 1024, 768), back),
              "%s: the screen shrunk to 1024x768, the window is centred on it again %r" % (how, back))
        if manager:
            # That is its place now: a full-screen request refused puts it back there.
            request_state(desk.display, desk.window, b"_NET_WM_STATE_FULLSCREEN")
            wait_for(lambda: b"FULLSCREEN" in desk.screen.run("xprop", "-id", str(desk.window), "_NET_WM_STATE"),
                     bool, seconds=2)
            after = wait_still(desk.outer, lambda g: g == back, seconds=6)
            check(after == back, "%s: a full-screen request refused, it stays at %r (%r)" % (how, back, after))
        # Where it is now is its place: a larger screen leaves it there.
        desk.xrandr("-s", "1920x1200")
        still = desk.settled(seconds=3)
        check(still == back, "%s: the screen grown again, the window stays %r" % (how, still))
        # A place the user chose that stays on screen is kept.
        moved = desk.move(40, 30)
        desk.xrandr("-s", "1280x800")
        kept = desk.settled(seconds=3)
        check(kept == moved, "%s: on a smaller screen that still holds it, it stays at %r (%r)" % (how, moved, kept))
    finally:
        desk.close()


def monitor_removed(bare, manager):
    how = "under openbox" if manager else "without a window manager"
    desk = Desk(bare, "3200x1200", TWO, manager=manager)
    try:
        desk.settled(lambda g: g[0] < 1600)
        moved = desk.move(2100, 200)
        check(inside(B, moved), "%s: moved onto the second monitor %r" % (how, moved))
        desk.xrandr("--delmonitor", "B")
        back = desk.settled(lambda g: g[0] < 1600)
        check(centred_on(A, back),
              "%s: the second monitor removed, the window is centred on the primary one %r" % (how, back))
    finally:
        desk.close()
    # Straddling three monitors, mostly on the middle one B; the monitor at
    # the right removed: the window goes to B, which holds most of it.
    desk = Desk(bare, "3200x1200", THREE, manager=manager)
    try:
        desk.settled(lambda g: g[0] < 1400)
        straddling = desk.move(1500, 100)
        desk.xrandr("--delmonitor", "C")
        again = desk.settled(lambda g: g != straddling)
        check(centred_on((1400, 0, 1000, 1200), again),
              "%s: the monitor under its right edge removed, a window mostly on the middle one is centred "
              "there %r (from %r)" % (how, again, straddling))
    finally:
        desk.close()


def larger_than_the_screen(bare, manager):
    """A screen smaller than the window: it keeps its size, and its frame's
    top-left corner, the title bar's start, stays on the screen; centred
    where it fits."""
    what = "with openbox" if manager else "without a window manager"
    for size in ((800, 600), (800, 480)):
        desk = Desk(bare, "%dx%d" % size, manager=manager)
        try:
            start = desk.settled()
            _, _, width, height = start
            expected = (0, max(0, (size[1] - height) // 2))
            check(start[:2] == expected, "%s, a %dx%d screen: the window %r starts at %r, its top-left corner on it"
                  % (what, size[0], size[1], start, expected))
        finally:
            desk.close()


def main():
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    messages_follow_the_window(bare)
    for manager in (False, True):
        shrinking_screen(bare, manager)
        monitor_removed(bare, manager)
        larger_than_the_screen(bare, manager)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
