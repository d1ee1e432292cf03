#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the real window as a screen reader does, over the desktop's
accessibility bus (AT-SPI), and compares the grid with a sieve.

Run inside a D-Bus session of its own: dbus-run-session -- atspi.py PROGRAM HOST
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from accessbus import bus_with_registry, find, primes_from, wait_for_app
from gi.repository import GLib
from xdesktop import Checks, Screen, handled, running, start_xvfb, stop, wait_for

PROGRAM, HOST = sys.argv[1], sys.argv[2]
check = Checks()


def read_table(table):
    t = table.queryTable()
    return [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]


class Heard:
    """The object: events of the table, as a screen reader hears them: each
    kind with the table's description read when it arrived."""

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self._heard, "object:")

    def _heard(self, event):
        try:
            if event.source.getRoleName() == "table":
                self.events.append((event.type, event.source.description))
        except Exception:  # an object gone by the time its event is read
            pass

    def pump(self):
        while GLib.MainContext.default().iteration(False):
            pass
        return self.events

    def told(self):
        """The descriptions the table announced, in order."""
        return [d for kind, d in self.pump() if kind == "object:property-change:accessible-description"]


def batch_change_is_told(heard, table, buttons, env):
    """After a new batch the table tells the bus once, with the range it now
    shows; drawn again when uncovered, it tells nothing."""
    said = wait_for(heard.told, bool)
    kinds = sorted(set(kind for kind, _ in heard.events))
    check(said == ["1229 tot 2741"], "volgende: the table tells its new range once %r (events %r)" % (said, kinds))
    check(table.description == "1229 tot 2741", "the table's description is the range (%r)" % table.description)

    # Unmapped and mapped again: the grid is drawn anew, the same batch.
    screen = Screen(env)
    window = screen.main_window()
    x, y, w, h = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def grid():
        shot = screen.shot()
        return b"".join(shot.pixels[3 * ((y + j) * shot.width + x):3 * ((y + j) * shot.width + x + w)]
                        for j in range(0, h, 4))
    before = grid()
    screen.run("xdotool", "windowunmap", "--sync", str(window))
    hidden = wait_for(grid, lambda g: g != before)
    screen.run("xdotool", "windowmap", "--sync", str(window))
    shown = wait_for(grid, lambda g: g == before)
    check(hidden != before and shown == before, "the grid is drawn again after it was uncovered")
    # A new batch next, whose event comes after any the repaint might send.
    buttons["herstarten"].queryAction().doAction(0)
    said = wait_for(heard.told, lambda s: len(s) >= 2)
    check(said == ["1229 tot 2741", "2 tot 1223"],
          "the repaint told nothing, herstarten tells its range %r" % said[1:])


def no_button_is_default(buttons, env):
    """Whichever button has the focus, neither is the window's default
    button: Return presses the focused one as Space does."""
    screen = Screen(env)
    for name in ("herstarten", "volgende"):
        x, y, w, h = buttons[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        screen.run("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")
        focused = wait_for(lambda: buttons[name].getState().contains(pyatspi.STATE_FOCUSED), bool)
        default = [b for b in sorted(buttons) if buttons[b].getState().contains(pyatspi.STATE_IS_DEFAULT)]
        check(focused and not default, "%s focused by a click, no button is default %r" % (name, default))


def main():
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    record = os.path.join(tmp.name, "opened")
    opener = os.path.join(tmp.name, "xdg-open")
    with open(opener, "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % record)
    os.chmod(opener, 0o755)
    env.update(DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_RUNTIME_DIR=tmp.name, PATH=tmp.name + ":" + os.environ["PATH"])
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check(bus_with_registry(), "the accessibility bus is up with its registry")
    # Listening before the program starts, so that it sends its events from
    # the start, as it does when a screen reader already runs.
    heard = Heard()
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        app = wait_for_app("priemgetallen")
        check(app is not None, "the program is on the accessibility bus")
        if app is None:
            return 1
        tables = wait_for(lambda: list(find(app, "table")), bool)
        check(len(tables) == 1, "one table")
        if not tables:
            return 1
        table = tables[0]
        t = table.queryTable()
        check((t.nRows, t.nColumns) == (25, 8), "25 rows of 8 columns (%d, %d)" % (t.nRows, t.nColumns))
        expected = [str(p) for p in primes_from(2, 200)]
        cells = wait_for(lambda: [name for row in read_table(table) for name in row], lambda c: c == expected)
        check(cells == expected, "the grid reads the primes from 2 to 1223 (%s ... %s)" % (cells[0], cells[-1]))

        buttons = {b.name: b for b in find(app, "push button")}
        check(sorted(buttons) == ["herstarten", "volgende"], "the buttons by name %r" % sorted(buttons))
        texts = [x.name for x in find(app, "text")]
        check(texts == ["startnummer"], "the number box by name %r" % texts)
        links = [x.name for x in find(app, "link")]
        check(links == [HOST], "the web link by its caption %r" % links)

        heard.pump()
        heard.events.clear()
        action = buttons["volgende"].queryAction()
        action.doAction(0)
        expected = [str(p) for p in primes_from(1224, 200)]
        cells = wait_for(lambda: [name for row in read_table(table) for name in row], lambda c: c == expected)
        check(cells == expected, "after volgende the grid reads the next 200 (%s ... %s)" % (cells[0], cells[-1]))
        batch_change_is_told(heard, table, buttons, env)

        # While a message is open, nothing reaches the window: not the press
        # actions, not the box's editable text.
        def run(*args):
            return subprocess.run(args, env=env, check=True, capture_output=True, timeout=20).stdout

        window = Screen(env).main_window()

        def windows():
            return len(Screen(env).shown(program.pid))

        box = list(find(app, "text"))[0]
        x, y, w, h = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")
        run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        run("xdotool", "type", "--delay", "30", "999999999")
        # Keys come over the X server and the writes below over the bus: the
        # program may read a write before keys sent earlier, so the typed
        # number (which the releases made the start number) is awaited.
        typed = wait_for(lambda: box.queryText().getText(0, -1), lambda t: t == "999999999")
        check(typed == "999999999", "the typed number reached the box first (%r)" % typed)
        box.queryEditableText().setTextContents("abc")
        run("xdotool", "key", "shift")
        shown = wait_for(windows, lambda n: n == 2)
        check(shown == 2, "a key release over pasted text opens the conversion error (%d windows)" % shown)
        buttons["volgende"].queryAction().doAction(0)
        list(find(app, "link"))[0].queryAction().doAction(0)
        box.queryEditableText().setTextContents("5")
        # Each call is answered once the program has acted on it; what it
        # might have put off is done once it has answered the pings, and
        # a page it might have asked for is recorded once the opener ends.
        done = handled(display, window) and wait_for(lambda: running(opener), lambda n: n == 0) == 0
        shown = windows()
        check(done and shown == 2, "pressing volgende under the message opens no second one (%d windows)" % shown)
        text = box.queryText()
        check(text.getText(0, -1) == "abc", "the box's text is not set under the message (%r)" % text.getText(0, -1))
        check(done and not os.path.exists(record), "the link's press opens no page under the message")
        run("xdotool", "key", "Return")
        closed = wait_for(windows, lambda n: n == 1) == 1 and handled(display, window)
        shown = windows()
        check(closed and shown == 1, "the message closes, and no other follows (%d windows)" % shown)

        # A press that opens a message is answered at once, not once the
        # message is closed; under it, nothing acts.
        box.queryEditableText().setTextContents("999999999")
        typed = text.getText(0, -1)
        def timed_press(name):
            """How long a press takes to be answered; a press the program
            holds past the bus's time limit counts as never answered."""
            start = time.monotonic()
            try:
                buttons[name].queryAction().doAction(0)
            except GLib.GError:
                return float("inf")
            return time.monotonic() - start
        took = timed_press("volgende")
        shown = wait_for(windows, lambda n: n == 2)
        check(took < 1.0 and shown == 2, "a press that opens a message returns in %.2f s (%d windows)" % (took, shown))
        took = timed_press("herstarten") + timed_press("volgende")
        done = handled(display, window)
        check(done and took < 1.0 and windows() == 2 and text.getText(0, -1) == typed,
              "under it herstarten and volgende do nothing (%.2f s, %d windows, box %r)"
              % (took, windows(), text.getText(0, -1)))
        run("xdotool", "key", "Return")
        closed = wait_for(windows, lambda n: n == 1) == 1 and handled(display, window)
        check(closed and windows() == 1, "the message closes, and nothing asked under it follows (%d windows)"
              % windows())

        # A message is plain text: markup in the box is quoted as it stands.
        box.queryEditableText().setTextContents("<b>1</b>")
        run("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")
        run("xdotool", "key", "End")
        wait_for(windows, lambda n: n == 2)

        def message_text():
            return [n.name for n in find(app, "label") if "valid integer" in (n.name or "")]
        said = wait_for(message_text, bool)
        check(said == ["'<b>1</b>' is not a valid integer value"], "the message quotes the markup literally %r" % said)
        run("xdotool", "key", "Return")
        shown = wait_for(windows, lambda n: n == 1)
        check(shown == 1, "and closes (%d windows)" % shown)
        no_button_is_default(buttons, env)
    finally:
        stop(program, bus, server)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
