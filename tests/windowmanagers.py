#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program under the window managers of several desktops, each on
an X server of its own (Xvfb): GNOME's (mutter, whose frame has no sides),
Xfce's (xfwm4), fluxbox, icewm and openbox. Under each the window is centred
with its frame on the screen, clear of the manager's panel, and so is a
message; the window keeps its size when moved and
resized from outside, and stays where the user put it through full-screen
requests, which it refuses. The message opens while the window manager is
held up (stopped for a moment), as under a heavy load: it takes the message
only after the message has asked for its place, and still it is centred with
its frame.

Usage: windowmanagers.py PROGRAM
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

from xdesktop import (BOX, CLIENT_H, OUTER_W, SCREEN_H, SCREEN_W, VOLGENDE, Checks, Screen, closes, placed,
                      request_state, send_close, start_xvfb, stop, wait_for, wait_still)

PROGRAM = sys.argv[1]
SIZE = (OUTER_W, CLIENT_H)
MANAGERS = (
    ("mutter", ["mutter", "--x11", "--replace", "--sm-disable"]),
    ("xfwm4", ["xfwm4", "--compositor=off"]),
    ("fluxbox", ["fluxbox"]),
    ("icewm", ["icewm"]),
    ("openbox", ["openbox"]),
)
check = Checks()
# How long the window manager is held up as the message opens: longer than
# the program waits for a window to keep still before it takes where it is
# for where the user wants it.
HELD_UP = 0.8


def managed(screen):
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=screen.env, capture_output=True,
                         text=True, timeout=20).stdout
    return "window id" in out


def states(screen, window):
    return screen.run("xprop", "-id", str(window), "_NET_WM_STATE").decode()


def held_up(manager, seconds):
    """Stops the window manager now and lets it go on after `seconds`."""
    manager.send_signal(signal.SIGSTOP)
    timer = threading.Timer(seconds, manager.send_signal, (signal.SIGCONT,))
    timer.start()
    return timer


def under(name, command, bare):
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
    if name == "fluxbox":
        # Its wallpaper, which it cannot set here, would otherwise be
        # reported in a window of its own that takes the keys.
        os.makedirs(os.path.join(tmp.name, ".fluxbox"))
        with open(os.path.join(tmp.name, ".fluxbox", "overlay"), "w") as overlay:
            overlay.write("background: none\n")
    manager = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        if not wait_for(lambda: managed(screen), bool, seconds=20):
            check(False, "%s: manages the screen" % name)
            return
        program = subprocess.Popen([PROGRAM], env=env)
        window = screen.main_window()
        extents = wait_for(lambda: screen.frame_extents(window), bool)
        if not extents:
            check(False, "%s: frames the window" % name)
            return
        left, right, top, bottom = extents

        def geometry():
            """Outer width, client height, and the outer frame's top left."""
            x, y, width, height = screen.client_geometry(window)
            return width + left + right, height, x - left, y - top

        # Centred on the screen: fluxbox's toolbar and icewm's task bar take
        # a strip of it, which the window is kept clear of.
        work = screen.work_area()
        whole = (0, 0, SCREEN_W, SCREEN_H)
        middle = placed(whole, work, OUTER_W, CLIENT_H + top + bottom)
        got = wait_for(geometry, lambda g: g == SIZE + middle)
        check(got == SIZE + middle,
              "%s (frame %r): outer width %d, client height %d, centred with its frame on the screen, "
              "clear of the work area %r, at %r (%r)" % (name, extents, OUTER_W, CLIENT_H, work, middle, got))

        # "number too big": the message is centred with its frame too, which
        # the window manager makes known only once it has taken it. Under
        # mutter, which was seen to take a new window late, it is held up as
        # the message opens, so that it takes the message only after the
        # message asked for its place.
        x, y = screen.client_geometry(window)[:2]
        screen.click(x, y, BOX)
        screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "30", "999999999")
        if name == "mutter":
            held_up(manager, HELD_UP)
        screen.click(x, y, VOLGENDE)
        boxes = wait_for(lambda: [w for w in screen.shown(program.pid) if w != window], bool)

        def box_outer():
            bx, by, width, height = screen.client_geometry(boxes[0])
            bl, br, bt, bb = screen.frame_extents(boxes[0]) or (0, 0, 0, 0)
            return bx - bl, by - bt, width + bl + br, height + bt + bb

        if boxes:
            box = wait_still(box_outer, lambda b: b[:2] == placed(whole, work, *b[2:]))
            check(box[:2] == placed(whole, work, *box[2:]),
                  "%s: number too big, centred with its frame on the screen, clear of the work area %r (%r)"
                  % (name, work, box))
            send_close(display, boxes[0])
        check(boxes and wait_for(lambda: screen.shown(program.pid), lambda w: w == [window]) == [window],
              "%s: the message shown, and closed through the window manager" % name)

        # Moved as a pager moves windows, three times over: the size stays.
        for _ in range(3):
            screen.run("wmctrl", "-i", "-r", str(window), "-e", "0,40,30,-1,-1")
            moved = wait_for(geometry, lambda g: g[2:] != middle and g[:2] == SIZE, seconds=5)
        check(moved[:2] == SIZE and moved[2:] != middle,
              "%s: moved from outside three times, the size stays (%r)" % (name, moved))
        # Where the user put it, it stays. fluxbox may apply a move of the
        # three late, resizing the window once more, which takes its size
        # back again: what counts is where it comes to rest.
        place = wait_still(geometry, lambda g: g[:2] == SIZE, still=1.5, seconds=8)
        check(place == moved, "%s: stays where it was moved, at its size (%r, moved to %r)" % (name, place, moved))

        # Full screen, twice: refused each time, and the window stays where
        # the user put it.
        for attempt in ("first", "second"):
            request_state(display, window, b"_NET_WM_STATE_FULLSCREEN")
            wait_for(lambda: "FULLSCREEN" in states(screen, window), bool, seconds=2)
            after = wait_for(lambda: (geometry(), "FULLSCREEN" in states(screen, window)),
                             lambda r: r == (place, False), seconds=5)
            check(after == (place, False),
                  "%s: %s full-screen request refused, the window stays at %r (%r)"
                  % (name, attempt, place, after))

        # Resized from outside: the client takes its size back.
        screen.run("xdotool", "windowsize", str(window), "500", "300")
        back = wait_for(geometry, lambda g: g == place, seconds=5)
        check(back == place, "%s: resized from outside, it takes its size back (%r)" % (name, back))

        check(closes(display, window, program) == 0, "%s: closed through the window manager" % name)
    finally:
        stop(program, manager, server)


def main():
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for name, command in MANAGERS:
        if shutil.which(command[0]) is None:
            check(False, "%s is installed" % name)
            continue
        under(name, command, bare)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
