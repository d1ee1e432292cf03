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

from xdesktop import BANDS, BOX, GRID, OUTER_W, VOLGENDE, Checks, Screen, start_xvfb, stop, wait_for, wait_still

PROGRAM = sys.argv[1]
BLACK, BACKGROUND = (0, 0, 0), (0x20, 0x40, 0x60)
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
    """The client area's top left, from the grid's black top line, two pixels
    above and left of its cells; None where no window shows a grid."""
    line = bytes(BLACK * (GRID[2] - 10))
    width = image.width
    for y in range(image.height - 2):
        row = image.pixels[3 * width * y:3 * width * (y + 1)]
        at = row.find(line)
        while at >= 0:
            # Two pixels thick, with the grid's first band under it.
            if at % 3 == 0 and image(at // 3 + 2, y + 2) == BANDS[0]:
                return at // 3 - GRID[0] + 2, y - GRID[1] + 2
            at = row.find(line, at + 1)
    return None


def frame_on_desktop(image, x, y):
    """The outer frame of the window that shows at x, y: left, top, right,
    bottom, where weston's background begins each way from there."""
    def last(dx, dy):
        i, j = x, y
        while 0 <= i + dx < image.width and 0 <= j + dy < image.height and image(i + dx, j + dy) != BACKGROUND:
            i, j = i + dx, j + dy
        return i, j
    return last(-1, 0)[0], last(0, -1)[1], last(1, 0)[0], last(0, 1)[1]


def changed_box(before, after):
    """Where a window came up over others: left, top, right, bottom of the
    rows and columns in which at least half as many pixels changed as in
    the most changed one (so that a title greyed beside it does not count);
    None where nothing changed."""
    width, height = after.width, after.height
    rows, columns = [0] * height, [0] * width
    for y in range(height):
        now, then = (image.pixels[3 * width * y:3 * width * (y + 1)] for image in (after, before))
        if now != then:
            for x in range(width):
                if now[3 * x:3 * x + 3] != then[3 * x:3 * x + 3]:
                    rows[y] += 1
                    columns[x] += 1
    if not any(rows):
        return None
    ys = [y for y in range(height) if 2 * rows[y] >= max(rows)]
    xs = [x for x in range(width) if 2 * columns[x] >= max(columns)]
    return min(xs), min(ys), max(xs), max(ys)


def title_buttons(image, frame):
    """The centres of the buttons in the title bar of the window in `frame`,
    right to left (close, maximise, minimise, then what else is there): the
    dark marks, apart by more than a few pixels, on the first line of dark
    marks in the frame's right half."""
    left, top, right, bottom = frame
    xs = range(right - 2, (left + right) // 2, -1)
    dark = lambda x, y: max(image(x, y)) < 80  # noqa: E731
    first = next((y for y in range(top + 2, bottom - 2) if any(dark(x, y) for x in xs)), None)
    if first is None:
        return []
    end = next((y for y in range(first, bottom - 2) if not any(dark(x, y) for x in xs)), bottom - 2)
    marks, mark, gap = [], None, 0
    for x in xs:
        ys = [y for y in range(first, end) if dark(x, y)]
        if ys:
            mark = [x, x, ys[0], ys[-1]] if mark is None else [mark[0], x, min(mark[2], ys[0]), max(mark[3], ys[-1])]
            gap = 0
        elif mark is not None:
            gap += 1
            if gap > 3:
                marks.append(((mark[0] + mark[1]) // 2, (mark[2] + mark[3]) // 2))
                mark = None
    return marks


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
        # Weston paints its desktop once it is ready for clients; a busy one
        # may show its output's first fill a while longer, and takes the
        # program's window all the same (waited for below).
        wait_for(lambda: screen.shot()(5, 5), lambda colour: colour == BACKGROUND, seconds=20)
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

        frame = frame_on_desktop(screen.shot(), left + GRID[0] + GRID[2] // 2, top + GRID[1] + GRID[3] // 2)
        check(frame[2] - frame[0] + 1 == OUTER_W, "its outer width is %d (frame %r)" % (OUTER_W, frame))
        frame_now = lambda: frame_on_desktop(screen.shot(), *frame[:2])  # noqa: E731

        # Into the number box, then the title bar's maximise button, twice.
        click(left + BOX[0], top + BOX[1])
        # Drawn once the window has taken the click (a busy desk shows it late).
        buttons = wait_for(lambda: title_buttons(screen.shot(), frame), lambda b: len(b) >= 3)
        check(len(buttons) >= 3, "the title bar has its buttons at %r" % (buttons,))
        if len(buttons) < 3:
            return check.summary()
        for _ in range(2):
            click(*buttons[1])
            again = wait_still(frame_now, lambda f: f == frame)
        check(program.poll() is None, "the maximise button clicked twice: the program runs on (%r)"
              % (program.poll(),))
        if program.poll() is not None:
            print(program.stderr.read())
            return check.summary()
        check(again == frame and grid_origin(screen.shot()) == origin,
              "and its window is back at its size and place (%r)" % (again,))

        # "number too big", then the message's own minimise button.
        click(left + BOX[0], top + BOX[1])
        screen.run("xdotool", "key", "--delay", "50", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "50", "999999999")
        screen.run("xdotool", "mousemove", "1250", "790", "sleep", "0.1", "mousemove", str(left + VOLGENDE[0]),
                   str(top + VOLGENDE[1]))
        # The screen as it is once the button under the pointer shows it.
        before = wait_still(screen.shot, lambda _: True, still=0.5)
        screen.run("xdotool", "click", "1")

        def message():
            """The message's frame and its title bar's buttons, once shown."""
            image = screen.shot()
            box = changed_box(before, image)
            return (box, title_buttons(image, box)) if box else (None, [])

        box, buttons = wait_for(message, lambda m: len(m[1]) >= 3)
        check(len(buttons) >= 3, "number too big: a message with its buttons (%r, %r)" % (box, buttons))
        if len(buttons) < 3:
            screen.shot(os.path.abspath("wayland-message.png"))
            print("screen saved in wayland-message.png")
            return check.summary()
        message_box = lambda: changed_box(before, screen.shot())  # noqa: E731
        # Its maximise button: the program runs on, the message stays.
        click(*buttons[1])
        kept = wait_still(message_box, lambda b: b == box)
        check(program.poll() is None and kept == box,
              "the message's maximise button: the program runs on, the message stays (%r)" % (kept,))
        if program.poll() is not None:
            return check.summary()
        # Weston puts it back where it sees fit: the same message, anywhere.
        size = lambda b: b and (b[2] - b[0], b[3] - b[1])  # noqa: E731
        click(*buttons[2])
        back = wait_still(message_box, lambda b: size(b) == size(box))
        check(size(back) == size(box), "minimised, the message comes back (%r)" % (back,))

        # Return closes it; the window takes clicks and keys again.
        screen.run("xdotool", "key", "Return")
        gone = wait_for(message_box, lambda b: size(b) != size(box), seconds=5)
        check(size(gone) != size(box), "Return closes the message")
        grid = screen.grid(left, top)
        click(left + BOX[0], top + BOX[1])
        screen.run("xdotool", "key", "--delay", "50", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "50", "1000")
        click(left + VOLGENDE[0], top + VOLGENDE[1])
        shown = wait_for(lambda: screen.grid(left, top), lambda g: g != grid)
        check(shown != grid, "then typing 1000 and clicking volgende draws another batch")
        program.terminate()
        check(program.wait(timeout=10) is not None, "the program ends when asked to")
    finally:
        stop(program, weston, server)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
