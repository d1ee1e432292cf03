#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Windows program under Wine as a screen reader reads it (MSAA):
msaaprobe, run in the program's own prefix and desktop, walks the window's
accessibility tree and prints what it finds; the names, the box's value
and the table's 200 cells are checked here, the primes against a sieve of
this test's own, before and after a click on "volgende". Then the probe
acts as a screen reader does (the buttons' default actions, a repaint, a
number too big) and hears the grid's description changes: one a new batch,
none for a repaint, the description the range shown; a default action is
answered at once, also one that opens a message, and under the message
none acts.

Usage: wineaccess.py PROGRAM PROBE PREFIX
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from winedesktop import WineDesktop, wait_for  # noqa: E402
from xdesktop import Checks  # noqa: E402

PROGRAM, PROBE, PREFIX = sys.argv[1:4]
ROLE_CLIENT, ROLE_TABLE, ROLE_LINK, ROLE_TEXT, ROLE_PUSHBUTTON = 10, 24, 30, 42, 43
check = Checks()


def sieve(count):
    """The first `count` primes, by Eratosthenes: no code of the program."""
    limit = 2
    while True:
        marks = bytearray([1]) * (limit + 1)
        marks[0:2] = b"\0\0"
        for n in range(2, int(limit ** 0.5) + 1):
            if marks[n]:
                marks[n * n::n] = bytearray(len(marks[n * n::n]))
        primes = [n for n in range(limit + 1) if marks[n]]
        if len(primes) >= count:
            return primes[:count]
        limit *= 2


class Tree:
    """What the probe printed: the objects (role, name, value, location on
    the screen, how they were reached) and the cells of the table."""

    def __init__(self, status, out):
        self.status, self.text = status, out
        self.objects, self.cells = [], []
        for line in out.splitlines():
            f = line.split("\t")
            if f[0] == "object" and len(f) == 7:
                self.objects.append({"source": f[1], "depth": int(f[2]), "role": int(f[3]), "name": f[4],
                                     "value": f[5], "place": tuple(int(v) for v in f[6].split())})
            elif f[0] == "cell" and len(f) == 3:
                self.cells.append(f[2])

    def named(self, name):
        return [o for o in self.objects if o["name"] == name]

    def tables(self):
        return [o for o in self.objects if o["role"] == ROLE_TABLE]


def steps(desktop, *what):
    """The probe's lines for `what`, one a step: (step, ms, hresult,
    events, description, messages)."""
    status, out = desktop.wine("Z:" + os.path.abspath(PROBE).replace("/", "\\"), "--steps", "200 priemgetallen",
                               *what, timeout=120)
    lines = [line.split("\t") for line in out.splitlines() if line.startswith("step\t")]
    return status, out, [(f[1], float(f[2]), int(f[3], 16), int(f[4]), f[5], int(f[6]))
                         for f in lines if len(f) == 7]


def range_of(primes, batch):
    return "%d tot %d" % (primes[200 * batch], primes[200 * batch + 199])


def check_batches(desktop, primes):
    """Batches told once each through MSAA, and default actions that never
    hold the caller."""
    first, second, third = (range_of(primes, b) for b in range(3))
    # (step, events, description after it, messages open after it)
    table = [
        ("press:herstarten", 1, first, 0),
        ("press:volgende", 1, second, 0),
        ("repaint", 0, second, 0),
        ("press:volgende", 1, third, 0),
        ("repaint", 0, third, 0),
        ("press:herstarten", 1, first, 0),
        ("press:volgende", 1, second, 0),
        # the link: answered at once, the page asked for, the grid untouched
        ("press:www.example.com", 0, second, 0),
        ("type:999999999", 0, second, 0),
        # opens "number too big" from the message loop, after answering
        ("press:volgende", 0, second, 1),
        # under the message: nothing
        ("press:herstarten", 0, second, 1),
        ("press:www.example.com", 0, second, 1),
    ]
    status, out, done = steps(desktop, *(row[0] for row in table), "close")
    print("".join("  " + line + "\n" for line in out.splitlines()), end="")
    check(status == 0 and len(done) == len(table) + 1,
          "the probe ran every step (status %d, %d of %d lines)" % (status, len(done), len(table) + 1))
    for i, ((step, events, description, messages), got) in enumerate(zip(table, done)):
        name, ms, result, heard, read, shown = got
        what = "step %d %s" % (i + 1, step)
        if step.startswith("press:"):
            check(0 <= ms < 1000, "%s: the default action answers in %.1f ms (hresult %08x)" % (what, ms, result))
        check(heard == events, "%s: %d description change(s) from the grid, %d expected" % (what, heard, events))
        check(read == description and shown == messages,
              "%s: the description reads %r (%r expected), %d message(s) open (%d expected)"
              % (what, read, description, shown, messages))
    if len(done) == len(table) + 1:
        name, ms, result, heard, read, shown = done[-1]
        # The box still says 999999999: the repaint as the message closes
        # clears the grid and holds the same message back.
        check(shown == 0 and read != first,
              "closed: no message open, and herstarten asked under it was not done (description %r)" % read)


def read(desktop):
    return Tree(*desktop.wine("Z:" + os.path.abspath(PROBE).replace("/", "\\"), "200 priemgetallen"))


def check_cells(tree, expected, what):
    cells = [int(c) if c.isdigit() else c for c in tree.cells]
    wrong = [(i + 1, c, e) for i, (c, e) in enumerate(zip(cells, expected)) if c != e]
    check(len(cells) == 200 and not wrong,
          "%s: 200 cells read %d..%d in reading order (%d cells, first wrong %s)"
          % (what, expected[0], expected[-1], len(cells), wrong[:3]))


def main():
    primes = sieve(600)
    with WineDesktop(PREFIX) as desktop:
        desktop.start(PROGRAM)
        window = desktop.screen.main_window()
        left, top, width, height = desktop.screen.client_geometry(window)
        tree = wait_for(lambda: read(desktop), lambda t: len(t.cells) == 200, seconds=30)
        print("".join("  " + line + "\n" for line in tree.text.splitlines() if not line.startswith("cell")), end="")
        check(tree.status == 0 and tree.objects and tree.objects[0]["place"] == (left, top, width, height),
              "the probe finds the window; its client object is where the screen shows it (status %d)"
              % tree.status)
        through_tree = [o for o in tree.objects if o["source"] == "tree" and o["depth"] > 0 and o["role"] > 0]
        if not through_tree:
            # Wine's client object counts the child windows but hands out
            # neither objects nor roles for them.
            print("note: the client object's children answer nothing; the controls are read through their windows")

        for name in ("volgende", "herstarten"):
            found = tree.named(name)
            check(len(found) == 1 and found[0]["role"] in (ROLE_PUSHBUTTON, ROLE_CLIENT),
                  "a button named %r (role %s: %s)" % (name, [o["role"] for o in found],
                                                        "push button" if found and found[0]["role"] == 43
                                                        else "Wine's oleacc has no role for buttons"))

        boxes = [o for o in tree.objects if o["role"] == ROLE_TEXT]
        box = boxes[0] if len(boxes) == 1 else None
        check(box is not None and box["value"] == "2", "one text box, its value \"2\" (%s)" % boxes)
        label = tree.named("startnummer")
        if box and box["name"] == "startnummer":
            check(True, "the box is named \"startnummer\"")
        else:
            # The program names the box by an annotation (IAccPropServices::
            # SetHwndPropStr), which Wine 8's oleacc does not keep (a stub
            # answering E_NOTIMPL): its edit objects have no name. A reader
            # still finds the label's text right above the box.
            above = [o for o in label if box and 0 <= box["place"][1] - (o["place"][1] + o["place"][3]) <= 8
                     and abs(o["place"][0] - box["place"][0]) <= 4]
            check(box is not None and box["name"] == "" and len(above) == 1,
                  "the box's name %r: Wine keeps no annotations; the text \"startnummer\" stands right above it %s"
                  % (box and box["name"], [o["place"] for o in label]))

        link = tree.named("www.example.com")
        check(len(link) == 1 and link[0]["role"] == ROLE_LINK,
              "the link is named by its caption \"www.example.com\" and has the role of a link (%s)"
              % [o["role"] for o in link])

        tables = tree.tables()
        check(len(tables) == 1 and tables[0]["name"] == "priemgetallen"
              and tables[0]["place"] == (left + 143, top + 10, 800, 500),
              "one table named \"priemgetallen\" over the grid area (%s)" % tables)
        check_cells(tree, primes[:200], "first batch")

        button = tree.named("volgende")
        if button:
            bx, by, bw, bh = button[0]["place"]
            desktop.screen.run("xdotool", "mousemove", str(bx + bw // 2), str(by + bh // 2), "click", "1")
            after = wait_for(lambda: read(desktop), lambda t: t.cells[:1] == [str(primes[200])], seconds=30)
            check_cells(after, primes[200:400], "after \"volgende\"")
            print("  after \"volgende\" the box holds %r" % [o["value"] for o in after.objects
                                                            if o["role"] == ROLE_TEXT])
        check_batches(desktop, primes)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
