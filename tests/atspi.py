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
from xdesktop import Checks, start_xvfb, stop, wait_for

PROGRAM, HOST = sys.argv[1], sys.argv[2]
check = Checks()


def primes_from(start, count):
    limit = 20000
    sieve = [True] * limit
    sieve[0] = sieve[1] = False
    for i in range(2, int(limit ** 0.5) + 1):
        if sieve[i]:
            sieve[i * i::i] = [False] * len(sieve[i * i::i])
    return [n for n in range(start, limit) if sieve[n]][:count]


def find(node, role, depth=0):
    if node.getRoleName() == role:
        yield node
    if depth < 6:
        for child in node:
            yield from find(child, role, depth + 1)


def wait_for_app(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def read_table(table):
    t = table.queryTable()
    return [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]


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
    time.sleep(0.5)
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

        action = buttons["volgende"].queryAction()
        action.doAction(0)
        expected = [str(p) for p in primes_from(1224, 200)]
        cells = wait_for(lambda: [name for row in read_table(table) for name in row], lambda c: c == expected)
        check(cells == expected, "after volgende the grid reads the next 200 (%s ... %s)" % (cells[0], cells[-1]))

        # While a message is open, nothing reaches the window: not the press
        # actions, not the box's editable text.
        def run(*args):
            return subprocess.run(args, env=env, check=True, capture_output=True, timeout=20).stdout

        def windows():
            return len(run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid)).split())

        box = list(find(app, "text"))[0]
        x, y, w, h = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")
        run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        run("xdotool", "type", "--delay", "30", "999999999")
        box.queryEditableText().setTextContents("abc")
        run("xdotool", "key", "shift")
        shown = wait_for(windows, lambda n: n == 2)
        check(shown == 2, "a key release over pasted text opens the conversion error (%d windows)" % shown)
        buttons["volgende"].queryAction().doAction(0)
        list(find(app, "link"))[0].queryAction().doAction(0)
        box.queryEditableText().setTextContents("5")
        time.sleep(0.5)
        shown = windows()
        check(shown == 2, "pressing volgende under the message opens no second one (%d windows)" % shown)
        text = box.queryText()
        check(text.getText(0, -1) == "abc", "the box's text is not set under the message (%r)" % text.getText(0, -1))
        check(not os.path.exists(record), "the link's press opens no page under the message")
        run("xdotool", "key", "Return")
        shown = wait_for(windows, lambda n: n == 1)
        check(shown == 1, "the message closes, and no other follows (%d windows)" % shown)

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
    finally:
        stop(program, bus, server)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
