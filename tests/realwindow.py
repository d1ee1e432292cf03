#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program on a real X server of its own (Xvfb), driven with real
pointer and key events (xdotool), checked from screenshots: the captions and
the link in their own colours, pixel for pixel, and in readable shades
(4.5:1) once the desktop's settings manager asks for high contrast.

Usage: realwindow.py PROGRAM URL [SCREENSHOT]
"""
import os
import subprocess
import sys
import tempfile

from xdesktop import (BANDS, BOX, CLIENT_H, GRID, HERSTARTEN, LINK, OUTER_W, VOLGENDE, Checks, Screen, closes,
                      centred, handled, running, send_close, start_openbox, start_xvfb, stop, wait_for)
from xsettings import SettingsManager

PROGRAM, URL = sys.argv[1], sys.argv[2]
SHOT = sys.argv[3] if len(sys.argv) > 3 else None
BLACK, GREY = (0, 0, 0), (112, 112, 112)
RED, GREEN = (255, 0, 0), (0, 128, 0)
# The buttons' places in the client area: herstarten, volgende.
BUTTONS = {"herstarten": ((8, 477, 105, 33), RED), "volgende": ((8, 144, 105, 33), GREEN)}
check = Checks()


def luminance(p):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2])


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def caption_ink(screen, left, top, area, colour):
    """Of a caption's pixels: how many are `colour` exactly, and the
    contrast against the face (the area's top-left pixel, inside the
    button's edge) of the pixel of its hue that stands out most."""
    x, y, w, h = area
    image = screen.shot()
    face = image(left + x + 4, top + y + 4)
    pixels = image.region(left + x, top + y, w, h)
    hue = [p for p in pixels if max(p) - min(p) > 100 and max(p) == p[colour.index(max(colour))]]
    return sum(p == colour for p in pixels), max((contrast(p, face) for p in hue), default=0), face


def high_contrast(bare):
    """With the desktop's settings manager asking for high contrast, the
    captions are drawn in readable shades of their colours; asked no longer,
    in the colours themselves again, without a restart."""
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
    settings = SettingsManager(display, "HighContrast")
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        window = screen.main_window()
        left, top = wait_for(lambda: screen.client_geometry(window), lambda g: g[2] == OUTER_W)[:2]
        for name, (area, colour) in BUTTONS.items():
            exact, best, face = wait_for(lambda: caption_ink(screen, left, top, area, colour), lambda r: r[1] > 0)
            check(exact == 0 and best >= 4.5,
                  "high contrast: %s's caption in a shade reaching 4.5:1 on %r (%d pixels of %r, best %.2f:1)"
                  % (name, face, exact, colour, best))
        settings.set_theme("Adwaita")
        for name, (area, colour) in BUTTONS.items():
            exact = wait_for(lambda: caption_ink(screen, left, top, area, colour), lambda r: r[0] >= 20)[0]
            check(exact >= 20, "high contrast off: %s's caption in %r again (%d pixels)" % (name, colour, exact))
        check(closes(display, window, program) == 0, "closed")
    finally:
        settings.close()
        stop(program, server)


def with_window_manager(bare):
    """Under a window manager the outer width, frame included, is OUTER_W,
    and the window is centred with its outer size."""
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
                return (width + left + right, height, x - left, y - top)

            expected = (OUTER_W, CLIENT_H) + centred(OUTER_W, CLIENT_H + top + bottom)
            got = wait_for(placement, lambda p: p == expected)
            check(got[:2] == expected[:2], "outer width %d, client height %d (%d by %d)" % (expected[:2] + got[:2]))
            check(got[2:] == expected[2:], "centred with the frame at %r (%r)" % (expected[2:], got[2:]))
        check(closes(display, window, program) == 0, "closed through the window manager's protocol")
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
        expected = centred(OUTER_W, CLIENT_H) + (OUTER_W, CLIENT_H)
        left, top, width, height = wait_for(lambda: screen.client_geometry(window), lambda g: g == expected)
        check((width, height) == expected[2:], "client area %d by %d (%d by %d)" % (expected[2:] + (width, height)))
        check((left, top) == expected[:2], "centred on the screen at %r (%d, %d)" % (expected[:2], left, top))

        def grid_ink(image):
            return sum(1 for p in image.region(left + GRID[0], top + GRID[1], *GRID[2:]) if p not in BANDS)

        first = wait_for(screen.shot, lambda image: grid_ink(image) > 5000)
        if SHOT:
            screen.shot(SHOT)
        at = lambda x, y: first(left + x, top + y)  # noqa: E731
        # The grid's frame, two pixels wide around its cells.
        gx, gy, gw, gh = GRID
        L, T, R, B = gx - 2, gy - 2, gx + gw + 1, gy + gh + 1
        frame = all(at(x, T) == BLACK and at(x, T + 1) == BLACK for x in range(gx, gx + gw)) and \
            all(at(L, y) == BLACK and at(L + 1, y) == BLACK for y in range(gy, gy + gh)) and \
            all(at(x, B) == GREY and at(x, B - 1) == GREY for x in range(gx, gx + gw)) and \
            all(at(R, y) == GREY and at(R - 1, y) == GREY for y in range(gy, gy + gh))
        check(frame, "two-pixel frame: black top and left, grey bottom and right")
        grid = first.region(left + gx, top + gy, gw, gh)
        ink = grid_ink(first)
        check(ink > 5000, "the grid holds numbers (%d pixels of ink)" % ink)
        check(at(gx, gy) == BANDS[0] and at(gx + gw - 1, gy + gh - 1) == BANDS[0], "grid bands touch the frame")
        # The captions in their own colours, to the pixel, under the
        # default light scheme.
        for name, (area, colour) in BUTTONS.items():
            exact = caption_ink(screen, left, top, area, colour)[0]
            check(exact >= 20, "%s's caption in %r (%d pixels)" % (name, colour, exact))

        # The link: red under the pointer, one request to open the page on a click.
        def ink(colour):
            label = screen.shot().region(left + 8, top + 56, 100, 16)
            if colour == "red":
                return sum(1 for p in label if p[0] > 200 and p[1] < 60 and p[2] < 60)
            return sum(1 for p in label if p[2] > 200 and p[0] < 60 and p[1] < 60)

        def pointer_to(x, y, colour):
            screen.run("xdotool", "mousemove", str(left + x), str(top + y))
            return wait_for(lambda: ink(colour), lambda n: n > 50)

        def requests():
            """The requests recorded once the program has handled what was
            sent to it, every opener it started has ended, and the program
            has handled what that may have told it; None if it never did."""
            if not (handled(display, window) and wait_for(lambda: running(opener), lambda n: n == 0) == 0
                    and handled(display, window)):
                return None
            return open(record).read().splitlines() if os.path.exists(record) else []

        red = pointer_to(*LINK, "red")
        check(red > 50, "link turns red under the pointer (%d red pixels)" % red)
        pure = sum(p == RED for p in screen.shot().region(left + 8, top + 56, 100, 16))
        check(pure >= 20, "the link under the pointer in %r itself (%d pixels)" % (RED, pure))
        screen.run("xdotool", "click", "1")
        opened = requests()
        check(opened == [URL], "one click, one request for %s (%r)" % (URL, opened))
        shown = screen.shown(program.pid)
        check(opened is not None and shown == [window], "a failing opener shows nothing (%r windows)" % shown)
        # The pointer leaves and comes back, so the next press pairs with no
        # earlier one: a double click is one click.
        blue = pointer_to(600, 520, "blue")
        check(blue > 50, "link blue again once the pointer leaves (%d blue pixels)" % blue)
        pointer_to(*LINK, "red")
        screen.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
        opened = requests()
        check(opened == [URL, URL], "a double click, one more request (%r)" % opened)
        pointer_to(600, 520, "blue")

        # Typing a start number and the two buttons.
        screen.click(left, top, BOX)
        screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "30", "1x000")
        screen.click(left, top, VOLGENDE)
        shown = lambda: screen.grid(left, top)  # noqa: E731
        from_1000 = wait_for(shown, lambda g: g != grid)
        check(from_1000 != grid, "typing 1000 and clicking volgende draws another batch")
        screen.click(left, top, HERSTARTEN)
        check(wait_for(shown, lambda g: g == grid) == grid,
              "herstarten draws the batch from 2 again, pixel for pixel")
        # Ctrl with Backspace or a letter types a control character, which
        # the box discards: "1000" stays, and volgende draws its batch again.
        # Backspace alone deletes one digit.
        screen.click(left, top, BOX)
        screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "30", "1000")
        screen.run("xdotool", "key", "--delay", "30", "End", "ctrl+BackSpace", "ctrl+k", "ctrl+u", "ctrl+w")
        screen.click(left, top, VOLGENDE)
        check(wait_for(shown, lambda g: g == from_1000) == from_1000,
              "1000, then Ctrl+Backspace, Ctrl+K, Ctrl+U, Ctrl+W: volgende draws the batch from 1000 again")
        screen.click(left, top, BOX)
        screen.run("xdotool", "key", "--delay", "30", "End", "BackSpace")
        screen.click(left, top, VOLGENDE)
        check(wait_for(shown, lambda g: g not in (from_1000, grid)) not in (from_1000, grid),
              "1009 less its last digit: volgende draws the batch from 100, another")
        screen.click(left, top, HERSTARTEN)
        wait_for(shown, lambda g: g == grid)

        # Resized from outside (here with no window manager to refuse it),
        # the fixed window takes its size back, grid and all.
        screen.run("xdotool", "windowsize", str(window), "500", "300")
        back = wait_for(lambda: screen.client_geometry(window), lambda g: g[2:] == (OUTER_W, CLIENT_H), seconds=5)
        check(back[2:] == (OUTER_W, CLIENT_H), "resized from outside, the client takes its size back (%r)" % (back,))
        check(wait_for(shown, lambda g: g == grid, seconds=3) == grid, "and shows the same grid")
        # Ten sizes from outside in half a second, more than it takes back at
        # once: the last one does not stand either.
        storm = []
        for i in range(10):
            storm += ["windowsize", str(window), str(500 + 10 * i), "300", "sleep", "0.05"]
        screen.run("xdotool", *storm)
        back = wait_for(lambda: screen.client_geometry(window), lambda g: g[2:] == (OUTER_W, CLIENT_H), seconds=4)
        check(back[2:] == (OUTER_W, CLIENT_H),
              "resized from outside ten times in half a second, it takes its size back (%r)" % (back,))

        send_close(display, window)
        try:
            status = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, "closing the window ends the program with status 0 (%r)" % status)
    finally:
        stop(program, server)
    with_window_manager(bare)
    high_contrast(bare)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
