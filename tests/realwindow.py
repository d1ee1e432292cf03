#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program on a real X server of its own (Xvfb), driven with real
pointer and key events (xdotool), checked from screenshots.

Usage: realwindow.py PROGRAM URL [SCREENSHOT]
"""
import os
import subprocess
import sys
import tempfile
import time

from xdesktop import Checks, Screen, start_openbox, send_close, start_xvfb, stop, wait_for

PROGRAM, URL = sys.argv[1], sys.argv[2]
SHOT = sys.argv[3] if len(sys.argv) > 3 else None
BLACK, GREY = (0, 0, 0), (112, 112, 112)
BANDS = ((240, 240, 224), (255, 255, 224))
check = Checks()


def with_window_manager(bare):
    """Under a window manager the outer width, frame included, is 963, and
    the window is centred with its outer size."""
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
    manager = start_openbox(env)
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        window = screen.main_window()

        extents = wait_for(lambda: screen.frame_extents(window), bool)
        check(extents is not None, "the window manager frames the window %r" % extents)
        if extents:
            left, right, top, bottom = extents

            def placement():
                x, y, width, height = screen.client_geometry(window)
                return width, height, x - left, y - top

            expected = lambda p: (p[0] + left + right == 963 and p[1] == 530 and  # noqa: E731
                                  p[2:] == ((1280 - 963) // 2, (800 - p[1] - top - bottom) // 2))
            width, height, x, y = wait_for(placement, expected)
            check(width + left + right == 963 and height == 530,
                  "outer width 963, client height 530 (client %d by %d)" % (width, height))
            check((x, y) == ((1280 - 963) // 2, (800 - height - top - bottom) // 2),
                  "centred with the frame (%d, %d)" % (x, y))
        send_close(display, window)
        check(program.wait(timeout=10) == 0, "closed through the window manager's protocol")
    finally:
        stop(program, manager, server)


def main():
    # Without a display the program says so and ends with status 1.
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = subprocess.run([PROGRAM], env=bare, capture_output=True, text=True, timeout=20)
    check(result.returncode == 1 and "no display" in result.stderr and result.stderr.count("\n") == 1,
          "without a display: one line and status 1 (%d, %r)" % (result.returncode, result.stderr))

    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    record = os.path.join(tmp.name, "opened")
    opener = os.path.join(tmp.name, "xdg-open")
    with open(opener, "w") as f:
        # Records the request, then fails as an opener without a browser does.
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\nexit 3\n' % record)
    os.chmod(opener, 0o755)
    # A Wayland session with XWayland: the program takes X11, where it can
    # centre its window (the Wayland socket named here does not exist).
    env = dict(bare, DISPLAY=display, PATH=tmp.name + ":" + os.environ["PATH"],
               XDG_RUNTIME_DIR=tmp.name, WAYLAND_DISPLAY="wayland-absent")
    screen = Screen(env)
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        window = screen.main_window()
        time.sleep(0.5)
        left, top, width, height = screen.client_geometry(window)
        check((width, height) == (963, 530), "client area 963 by 530 (%d by %d)" % (width, height))
        check((left, top) == ((1280 - 963) // 2, (800 - 530) // 2),
              "centred on the screen (%d, %d)" % (left, top))

        def grid_ink(image):
            return sum(1 for p in image.region(left + 143, top + 10, 800, 500) if p not in BANDS)

        first = wait_for(screen.shot, lambda image: grid_ink(image) > 5000)
        if SHOT:
            screen.shot(SHOT)
        at = lambda x, y: first(left + x, top + y)  # noqa: E731
        L, T, R, B = 141, 8, 944, 511
        frame = all(at(x, T) == BLACK and at(x, T + 1) == BLACK for x in range(143, 943)) and \
            all(at(L, y) == BLACK and at(L + 1, y) == BLACK for y in range(10, 510)) and \
            all(at(x, B) == GREY and at(x, B - 1) == GREY for x in range(143, 943)) and \
            all(at(R, y) == GREY and at(R - 1, y) == GREY for y in range(10, 510))
        check(frame, "two-pixel frame: black top and left, grey bottom and right")
        grid = first.region(left + 143, top + 10, 800, 500)
        ink = grid_ink(first)
        check(ink > 5000, "the grid holds numbers (%d pixels of ink)" % ink)
        check(at(143, 10) == BANDS[0] and at(942, 509) == BANDS[0], "grid bands touch the frame")

        # The link: red under the pointer, one request to open the page on a click.
        def ink(colour):
            label = screen.shot().region(left + 8, top + 56, 100, 16)
            if colour == "red":
                return sum(1 for p in label if p[0] > 200 and p[1] < 60 and p[2] < 60)
            return sum(1 for p in label if p[2] > 200 and p[0] < 60 and p[1] < 60)

        screen.run("xdotool", "mousemove", str(left + 30), str(top + 63))
        red = wait_for(lambda: ink("red"), lambda n: n > 50)
        check(red > 50, "link turns red under the pointer (%d red pixels)" % red)
        screen.run("xdotool", "click", "1")
        wait_for(lambda: os.path.exists(record), bool)
        time.sleep(0.5)  # room for a second request, which must not come
        opened = open(record).read().splitlines() if os.path.exists(record) else []
        check(opened == [URL], "one click, one request for %s (%r)" % (URL, opened))
        shown = screen.run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid)).split()
        check(len(shown) == 1, "a failing opener shows nothing (%d windows)" % len(shown))
        # A double click is one click.
        time.sleep(1)  # past the double-click interval of the click above
        screen.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
        time.sleep(0.8)
        opened = open(record).read().splitlines()
        check(opened == [URL, URL], "a double click, one more request (%r)" % opened)
        screen.run("xdotool", "mousemove", str(left + 600), str(top + 520))
        blue = wait_for(lambda: ink("blue"), lambda n: n > 50)
        check(blue > 50, "link blue again once the pointer leaves (%d blue pixels)" % blue)

        # Typing a start number and the two buttons.
        screen.run("xdotool", "mousemove", str(left + 60), str(top + 124), "click", "1")
        screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "30", "1x000")
        screen.run("xdotool", "mousemove", str(left + 60), str(top + 160), "click", "1")
        shown = lambda: screen.shot().region(left + 143, top + 10, 800, 500)  # noqa: E731
        check(wait_for(shown, lambda g: g != grid) != grid,
              "typing 1000 and clicking volgende draws another batch")
        screen.run("xdotool", "mousemove", str(left + 60), str(top + 493), "click", "1")
        check(wait_for(shown, lambda g: g == grid) == grid,
              "herstarten draws the batch from 2 again, pixel for pixel")

        # Resized from outside (here with no window manager to refuse it),
        # the fixed window takes its size back, grid and all.
        screen.run("xdotool", "windowsize", str(window), "500", "300")
        back = wait_for(lambda: screen.client_geometry(window), lambda g: g[2:] == (963, 530), seconds=5)
        check(back[2:] == (963, 530), "resized from outside, the client returns to 963 by 530 (%r)" % (back,))
        check(wait_for(shown, lambda g: g == grid, seconds=3) == grid, "and shows the same grid")

        send_close(display, window)
        try:
            status = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, "closing the window ends the program with status 0 (%r)" % status)
    finally:
        stop(program, server)
    with_window_manager(bare)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
