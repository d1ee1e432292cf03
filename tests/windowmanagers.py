#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program under the window managers of several desktops, each on
an X server of its own (Xvfb): GNOME's (mutter, whose frame has no sides),
Xfce's (xfwm4), fluxbox and openbox. Under each the window is centred with
its frame, keeps its size when moved and resized from outside, and stays
where the user put it through full-screen requests, which it refuses.

Usage: windowmanagers.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile

from xdesktop import Checks, Screen, request_state, send_close, start_xvfb, stop, wait_for

PROGRAM = sys.argv[1]
SCREEN_W, SCREEN_H = 1280, 800
MANAGERS = (
    ("mutter", ["mutter", "--x11", "--replace", "--sm-disable"]),
    ("xfwm4", ["xfwm4", "--compositor=off"]),
    ("fluxbox", ["fluxbox"]),
    ("openbox", ["openbox"]),
)
check = Checks()


def managed(screen):
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=screen.env, capture_output=True,
                         text=True, timeout=20).stdout
    return "window id" in out


def states(screen, window):
    return screen.run("xprop", "-id", str(window), "_NET_WM_STATE").decode()


def under(name, command, bare):
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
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

        centred = ((SCREEN_W - 963) // 2, (SCREEN_H - 530 - top - bottom) // 2)
        got = wait_for(geometry, lambda g: g == (963, 530) + centred)
        check(got == (963, 530) + centred,
              "%s (frame %r): outer width 963, client height 530, centred with its frame at %r (%r)"
              % (name, extents, centred, got))

        # Moved as a pager moves windows, three times over: the size stays.
        for _ in range(3):
            screen.run("wmctrl", "-i", "-r", str(window), "-e", "0,40,30,-1,-1")
            moved = wait_for(geometry, lambda g: g[2:] != centred and g[:2] == (963, 530), seconds=5)
        check(moved[:2] == (963, 530) and moved[2:] != centred,
              "%s: moved from outside three times, the size stays (%r)" % (name, moved))
        # Where the user put it, it stays.
        place = wait_for(geometry, lambda g: g != moved, seconds=1.5)
        check(place == moved, "%s: stays where it was moved (%r)" % (name, place))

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

        send_close(display, window)
        check(program.wait(timeout=10) == 0, "%s: closed through the window manager" % name)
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
