#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program under a window manager that applies its requests late,
a burst of them newest first (latewm.py), on an X server of its own (Xvfb).
The window asks twice to be put somewhere where it seems to be there
already (a pixel lower first, then the place); applied in the wrong order,
the window lands a pixel low, and must not take that for someone moving it:
after a full-screen request, refused, it is back at its place to the pixel,
both centred and where the user moved it. Moved by a pager through a manager
that first resizes the window where it is and moves it a moment later, the
window takes its size back without asking for its old place again.

Usage: laterequests.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile

from xdesktop import (CLIENT_H, OUTER_W, Checks, Screen, closes, centred, request_state, start_xvfb, stop,
                      wait_for, wait_still)

PROGRAM = sys.argv[1]
# No frame: the outer width is the client's.
SIZE = (OUTER_W, CLIENT_H)
CENTRED = centred(*SIZE)
check = Checks()


def main():
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
    manager = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "latewm.py")],
                               env=env)
    program = None
    try:
        def managed():
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                 capture_output=True, text=True, timeout=20).stdout
            return "window id" in out
        if not wait_for(managed, bool, seconds=20):
            check(False, "the late window manager manages the screen")
            return check.summary()
        program = subprocess.Popen([PROGRAM], env=env)
        window = screen.main_window()

        def geometry():
            x, y, width, height = screen.client_geometry(window)
            return (x, y), (width, height)

        def full_screen():
            return b"FULLSCREEN" in screen.run("xprop", "-id", str(window), "_NET_WM_STATE")

        def at_rest(place):
            # Long enough for the window to notice where it was left and
            # for a request of its own to be applied.
            return wait_still(geometry, lambda g: g == (place, SIZE), still=1.5, seconds=10)

        start = at_rest(CENTRED)
        check(start == (CENTRED, SIZE), "centred at %r, %r (%r)" % (CENTRED, SIZE, start))

        back_after_full_screen(screen, display, window, at_rest, full_screen)
        moved_by_a_pager(screen, window, at_rest)
        check(closes(display, window, program) == 0, "closed through the window manager")
    finally:
        stop(program, manager, server)
    return check.summary()


def moved_by_a_pager(screen, window, at_rest):
    """A size taken back is no reason to go back: after each of three moves
    the window stays where the pager put it, at its own size. Dragged in the
    pager, eight moves in a row each resizing it, more than the program
    takes back at once: the last size is taken back all the same, and the
    window stays at the last place."""
    for place in ((60, 50), (80, 70), (60, 50)):
        screen.run("wmctrl", "-i", "-r", str(window), "-e", "0,%d,%d,-1,-1" % place)
        moved = at_rest(place)
        check(moved == (place, SIZE), "moved by a pager to %r, resized there first: stays, at its size (%r)"
              % (place, moved))
    places = [(60 + 10 * i, 50 + 5 * i) for i in range(1, 9)]
    for place in places:
        screen.run("wmctrl", "-i", "-r", str(window), "-e", "0,%d,%d,-1,-1" % place)
    dragged = at_rest(places[-1])
    check(dragged == (places[-1], SIZE), "dragged in a pager through %d places: stays at the last, %r, at its size (%r)"
          % (len(places), places[-1], dragged))


def back_after_full_screen(screen, display, window, at_rest, full_screen):
    """A full-screen request, refused, leaves the window where it was to the
    pixel: centred, then where the user moved it."""
    for how, place in (("centred", CENTRED), ("moved by the user", (40, 30))):
        if place != CENTRED:
            screen.run("xdotool", "windowmove", str(window), str(place[0]), str(place[1]))
            moved = at_rest(place)
            check(moved == (place, SIZE), "moved by the user to %r (%r)" % (place, moved))
        request_state(display, window, b"_NET_WM_STATE_FULLSCREEN")
        wait_for(full_screen, bool, seconds=2)
        after = at_rest(place)
        check(after == (place, SIZE) and not full_screen(),
              "%s: a full-screen request refused, the window is back at %r to the pixel (%r)"
              % (how, place, after))


if __name__ == "__main__":
    sys.exit(main())
