#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program on a Wayland compositor without XWayland: weston, shown
in an X server of the test's own (Xvfb) and driven through it with real
pointer and key events (xdotool). On Wayland Qt draws the title bar itself,
with a maximise and a minimise button on every window: the program survives
the first and a message comes back from the second.

Usage: wayland.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

from xdesktop import Checks, Screen, start_xvfb, stop, wait_for

PROGRAM = sys.argv[1]
BLACK, BAND, BACKGROUND = (0, 0, 0), (240, 240, 224), (0x20, 0x40, 0x60)
# The outline of a focused button: the message's OK.
FOCUS = bytes((38, 112, 158))
# Qt's title bar on Wayland: three pixels of frame at the sides, the
# buttons' centres 15 pixels above the client area, the maximise button's
# 39 pixels left of the client's right edge; a message's minimise button
# lies 48 pixels left of its OK button's right edge and 64 above its middle,
# its maximise button 25 pixels left of that edge.
CLIENT_W = 957
check = Checks()

WESTON_INI = """[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
[input-method]
path=/bin/true
"""


def grid_origin(image):
    """The client area's top left, from the grid's black top line (at 141, 8
    in the client area); None where no window shows a grid."""
    line = bytes(BLACK * 790)
    width = image.width
    for y in range(image.height - 2):
        row = image.pixels[3 * width * y:3 * width * (y + 1)]
        at = row.find(line)
        while at >= 0:
            # Two pixels thick, with the grid's first band under it.
            if at % 3 == 0 and image(at // 3 + 2, y + 2) == BAND:
                return at // 3 - 141, y - 8
            at = row.find(line, at + 1)
    return None


def focus_outline(image, before):
    """Where a focused button's outline shows now that did not before:
    left, top, right, bottom; None where there is none."""
    xs, ys = [], []
    pixels, old = image.pixels, before.pixels
    at = pixels.find(FOCUS)
    while at >= 0:
        if at % 3 == 0 and old[at:at + 3] != FOCUS:
            xs.append(at // 3 % image.width)
            ys.append(at // 3 // image.width)
        at = pixels.find(FOCUS, at + 1)
    return (min(xs), min(ys), max(xs), max(ys)) if len(xs) > 40 else None


def main():
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    server, display = start_xvfb()
    runtime = tempfile.TemporaryDirectory()
    os.chmod(runtime.name, 0o700)
    ini = os.path.join(runtime.name, "weston.ini")
    with open(ini, "w") as f:
        f.write(WESTON_INI)
    xenv = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=runtime.name, HOME=runtime.name)
    screen = Screen(xenv)
    weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--width=1200", "--height=760",
                               "--socket=priem-test", "--config=" + ini],
                              env=xenv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        socket = os.path.join(runtime.name, "priem-test")
        if not wait_for(lambda: os.path.exists(socket), bool, seconds=20):
            check(False, "weston starts")
            return check.summary()
        time.sleep(1)
        # No DISPLAY: the program has Wayland alone.
        env = dict(bare, WAYLAND_DISPLAY="priem-test", XDG_RUNTIME_DIR=runtime.name, HOME=runtime.name,
                   QT_QPA_PLATFORM="wayland")
        program = subprocess.Popen([PROGRAM], env=env, stderr=subprocess.PIPE, text=True)
        origin = wait_for(lambda: grid_origin(screen.shot()), bool, seconds=20)
        check(origin is not None, "the window shows its grid on weston (client area at %r)" % (origin,))
        if origin is None:
            return check.summary()
        left, top = origin

        def click(x, y):
            # In from outside weston's output, whose pointer then starts
            # where the X pointer enters.
            screen.run("xdotool", "mousemove", "1250", "790", "sleep", "0.1", "mousemove", str(x), str(y),
                       "sleep", "0.1", "click", "1")

        # Into the number box, then the title bar's maximise button, twice.
        click(left + 60, top + 124)
        for _ in range(2):
            click(left + CLIENT_W - 39, top - 15)
            time.sleep(1.5)
        check(program.poll() is None, "the maximise button clicked twice: the program runs on (%r)"
              % (program.poll(),))
        if program.poll() is not None:
            print(program.stderr.read())
            return check.summary()
        image = screen.shot()
        again = grid_origin(image)
        check(again == origin and image(left + CLIENT_W + 12, top + 300) == BACKGROUND,
              "and its window is back at its size and place (%r)" % (again,))

        # "number too big", then the message's own minimise button.
        click(left + 60, top + 124)
        screen.run("xdotool", "key", "--delay", "50", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "50", "999999999")
        screen.run("xdotool", "mousemove", "1250", "790", "sleep", "0.1", "mousemove", str(left + 60),
                   str(top + 160))
        time.sleep(0.5)
        before = screen.shot()
        screen.run("xdotool", "click", "1")
        ok = wait_for(lambda: focus_outline(screen.shot(), before), bool)
        check(ok is not None, "number too big: a message with its OK button (%r)" % (ok,))
        if ok is None:
            screen.shot(os.path.abspath("wayland-message.png"))
            print("screen saved in wayland-message.png")
            return check.summary()
        # Its maximise button: the program runs on, the message stays.
        click(ok[2] - 25, (ok[1] + ok[3]) // 2 - 64)
        time.sleep(1.5)
        kept = focus_outline(screen.shot(), before)
        check(program.poll() is None and kept is not None,
              "the message's maximise button: the program runs on, the message stays (%r)" % (kept,))
        if program.poll() is not None:
            return check.summary()
        ok = kept
        click(ok[2] - 48, (ok[1] + ok[3]) // 2 - 64)
        time.sleep(0.5)
        back = wait_for(lambda: focus_outline(screen.shot(), before), bool, seconds=5)
        check(back is not None, "minimised, the message comes back (%r)" % (back,))

        # Return closes it; the window takes clicks and keys again.
        screen.run("xdotool", "key", "Return")
        gone = wait_for(lambda: focus_outline(screen.shot(), before), lambda r: r is None, seconds=5)
        check(gone is None, "Return closes the message")
        grid = screen.shot().region(left + 143, top + 10, 800, 500)
        click(left + 60, top + 124)
        screen.run("xdotool", "key", "--delay", "50", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "50", "1000")
        click(left + 60, top + 160)
        shown = wait_for(lambda: screen.shot().region(left + 143, top + 10, 800, 500), lambda g: g != grid)
        check(shown != grid, "then typing 1000 and clicking volgende draws another batch")
        program.terminate()
        check(program.wait(timeout=10) is not None, "the program ends when asked to")
    finally:
        stop(program, weston, server)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
