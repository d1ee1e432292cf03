#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Windows program under Wine, driven as a user drives it (xdotool) and
checked from screenshots: the grid's numbers are read back from its pixels
and compared with a sieve of the test's own. Leaves winewindow-start.png and
winewindow-toobig.png in the working directory.

Usage: winewindow.py PROGRAM.exe WINEPREFIX URL"""
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # nothing of the run left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gridreader import BANDS, CELL_H, EMPTY, ROWS, Grid  # noqa: E402
from winedesktop import WineDesktop  # noqa: E402
from xdesktop import Checks, send_close, wait_for, wait_still  # noqa: E402

EXE, PREFIX, URL = sys.argv[1:4]
BLACK, GREY = (0, 0, 0), (112, 112, 112)
# A glyph's pixels may differ this much per channel from the glyph learnt
# for its digit on the same band (antialiasing blends ink with the band).
TOLERANCE = 24
# Places in the client area: the number box, the buttons, the link, and a
# place away from all of them.
BOX, NEXT, RESTART, LINK, AWAY = (60, 124), (60, 160), (60, 493), (30, 63), (600, 520)
check = Checks()


def sieve(limit):
    composite = bytearray(limit + 1)
    for n in range(2, int(limit ** 0.5) + 1):
        if not composite[n]:
            composite[n * n::n] = b"\1" * len(composite[n * n::n])
    return [n for n in range(2, limit + 1) if not composite[n]]


PRIMES = sieve(40000)  # enough for every batch shown here


def batch(start):
    """The 200 primes from `start`; from 2 below 8, as the program lists them."""
    return [p for p in PRIMES if p >= (2 if start < 8 else start)][:200]


def slurp(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


class Session:
    def __init__(self, desktop):
        self.desktop, self.screen = desktop, desktop.screen
        self.window = self.screen.main_window()
        self.place = wait_still(lambda: self.screen.client_geometry(self.window),
                                lambda g: g[2:] == (957, 530), still=0.5)
        self.left, self.top = self.place[:2]
        self.grid, self.first = Grid(self.left + 143, self.top + 10), None

    def xdotool(self, *args):
        return self.screen.run("xdotool", *map(str, args))

    def point(self, place, *then):
        self.xdotool("mousemove", self.left + place[0], self.top + place[1], *then)

    def click(self, place):
        self.point(place, "click", 1)

    def keys(self, *keys):
        self.xdotool("key", "--delay", 40, *keys)

    def enter(self, text):
        """Clicks in the box, selects what it holds and types `text`."""
        self.click(BOX)
        self.keys("End", "shift+Home")
        self.xdotool("type", "--delay", 40, text)

    def messages(self):
        return len(subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^priemgetallen$"],
                                  env=self.desktop.env, capture_output=True, timeout=20).stdout.split())

    def link_ink(self, colour):
        bright = {"red": 0, "blue": 2}[colour]
        return sum(1 for p in self.screen.shot().region(self.left + 8, self.top + 56, 100, 16)
                   if p[bright] > 200 and sum(p) - p[bright] < 120)

    def handled(self):
        """The link's red ink under the pointer, then its blue once it has
        left: a sign that the program has handled all input given before
        (it takes input in order, after what earlier input posted)."""
        self.point(LINK)
        red = wait_for(lambda: self.link_ink("red"), lambda n: n > 50)
        self.point(AWAY)
        return red > 50 and wait_for(lambda: self.link_ink("blue"), lambda n: n > 50) > 50

    def shows(self, start, what, before=None):
        """Waits until the grid differs from `before` (if given) and reads
        it back: the batch from `start` by the sieve, all 200 numbers."""
        began, expected = time.time(), batch(start)
        image = wait_for(self.screen.shot, lambda i: before is None or self.grid.area(i) != before)
        numbers, worst = self.grid.read(image)
        wrong = [(i, n, e) for i, (n, e) in enumerate(zip(numbers, expected)) if n != e]
        check(not wrong, "%s: read back %d..%d, the sieve's 200 from %d, glyphs within %d (read %.1f s)%s"
              % (what, expected[0], expected[-1], start, worst, time.time() - began,
                 " wrong (cell, read, sieve): %r" % wrong[:8] if wrong else ""))
        return self.grid.area(image)

    def restart(self, what, before=None):
        self.click(RESTART)
        shown = wait_for(lambda: self.grid.area(self.screen.shot()), lambda g: g == self.first and g != before)
        check(shown == self.first, "%s: herstarten shows the first batch again, pixel for pixel" % what)
        return shown


def geometry_and_frame(s):
    x, y, width, height = s.place
    side = (963 - width) // 2
    check(width == 957 and height == 530 and 0 < side <= 8,
          "client 957 by 530, frame sides of %d px make the outer width 963 (%d by %d)" % (side, width, height))
    area = [int(v) for v in s.screen.run("xprop", "-root", "_NET_WORKAREA").decode().split("=")[1].split(",")[:4]]
    check(area[2] == 1280 and x - side == area[0] + (area[2] - 963) // 2,
          "centred across the work area %r with its frame (window left %d)" % (area, x - side))
    captions = [c for c in range(0, 100) if y - c - side == area[1] + (area[3] - (height + c + 2 * side)) // 2]
    check(bool(captions) and all(15 <= c <= 40 for c in captions),
          "centred down the work area for a caption of %r px (client top %d)" % (captions, y))
    image = wait_for(s.screen.shot, lambda i: s.grid.area(i) != EMPTY)
    at = lambda cx, cy: image(x + cx, y + cy)  # noqa: E731
    L, T, R, B = 141, 8, 944, 511
    frame = all(at(i, T) == BLACK and at(i, T + 1) == BLACK for i in range(143, 943)) and \
        all(at(L, j) == BLACK and at(L + 1, j) == BLACK for j in range(10, 510)) and \
        all(at(i, B) == GREY and at(i, B - 1) == GREY for i in range(143, 943)) and \
        all(at(R, j) == GREY and at(R - 1, j) == GREY for j in range(10, 510))
    check(frame, "two-pixel frame around the grid: black top and left, grey bottom and right")
    bands = all(at(143, 10 + CELL_H * r) == BANDS[r % 2] == at(942, 9 + CELL_H * (r + 1)) for r in range(ROWS))
    check(bands, "25 bands, alternating %s and %s, touching the frame" % BANDS)
    return image


def batches(s, image):
    began, numbers = time.time(), batch(2)
    steps, worst = s.grid.learn(image, numbers)
    check(len(steps) == 1, "the font is monospaced: a number's ink starts one advance further left per "
          "digit, with the same first digit %r" % steps)
    check(set("".join(map(str, numbers))) == set("0123456789") and len(s.grid.glyphs) == 2 * 11 and
          worst <= TOLERANCE, "the first batch 2..1223 shows every digit on both bands, each occurrence "
          "like its glyph within %d (worst %d); advance %d px (learnt in %.1f s)"
          % (TOLERANCE, worst, s.grid.advance, time.time() - began))
    s.first = s.shows(2, "the window at start")
    # The letter is discarded, and so are the digits' neighbours, '/' and ':'.
    s.enter("1x/0:00")
    s.click(NEXT)
    shown = s.shows(1000, "1x/0:00 typed, volgende", before=s.first)
    s.click(NEXT)
    shown = s.restart("after two batches", s.shows(2504, "volgende again", before=shown))
    s.click(NEXT)
    shown = s.shows(1224, "volgende after herstarten", before=shown)
    # Emptied with Backspace, the box holds 2 again on the key's release.
    s.click(BOX)
    s.keys("End", *["BackSpace"] * 4)
    s.click(NEXT)
    s.shows(2, "1229 backspaced away, volgende", before=shown)
    # Alt with a key is a command, not typing (Wine sends it as a system key).
    s.click(BOX)
    s.keys("End", "alt+5", "alt+a", "alt+shift+x")
    s.click(NEXT)
    check(s.handled() and s.grid.area(s.screen.shot()) == s.first and s.messages() == 0,
          "Alt+5, Alt+A, Alt+Shift+X in the box type nothing: volgende lists from 2 again, no message")
    # Ctrl with Backspace or a letter types a control character, which is
    # discarded: no word or line goes. Backspace alone deletes one digit.
    s.enter("1000")
    s.keys("End", "ctrl+BackSpace", "ctrl+h", "ctrl+k", "ctrl+u", "ctrl+w", "ctrl+a", "ctrl+x")
    s.click(NEXT)
    shown = s.shows(1000, "1000, then Ctrl+Backspace, H, K, U, W, A, X: volgende", before=s.first)
    s.click(BOX)
    s.keys("End", "BackSpace")
    s.click(NEXT)
    s.shows(100, "1009 less its last digit, volgende", before=shown)


def pasting(s, tmp):
    # Letters into the Windows clipboard from Wine's notepad (Wine 8 has no clip.exe).
    letters = os.path.join(tmp, "letters.txt")
    with open(letters, "w") as f:
        f.write("abc")
    notepad = s.desktop.start("notepad", "Z:" + letters.replace("/", "\\"))
    editor = int(s.xdotool("search", "--sync", "--onlyvisible", "--name", "letters.*Notepad").split()[0])
    s.xdotool("windowactivate", "--sync", editor)
    s.keys("ctrl+a", "ctrl+c", "alt+F4")
    check(wait_for(notepad.poll, lambda r: r is not None) == 0, "notepad copied abc and closed")
    s.click(BOX)
    s.keys("End", "shift+Home", "shift+Insert")
    counts = []
    opened = wait_for(lambda: counts.append(s.messages()) or counts[-1], lambda n: n > 0)
    check(opened == 1 and max(counts) == 1, "Shift+Insert pastes abc past the filter; the release "
          "gives one error message titled priemgetallen (%r)" % counts)
    s.keys("Return")
    check(wait_for(s.messages, lambda n: n == 0) == 0, "Return dismisses it")
    check(s.handled() and s.messages() == 0, "and no second one follows")
    s.restart("after the paste")


def off_screen_and_back(s, to, gone):
    """Wine repaints nothing it keeps a picture of: a part of the window
    taken off screen (to x `to`, until `gone` holds for the client's x) and
    back is repainted by the program."""
    x, y = s.place[:2]
    s.xdotool("windowmove", s.window, to, y)
    wait_for(lambda: s.screen.client_geometry(s.window)[0], gone)
    s.xdotool("windowmove", s.window, x, y)
    wait_for(lambda: s.screen.client_geometry(s.window)[:2], lambda v: v == (x, y))


def too_big(s):
    s.enter("999999999")
    s.click(NEXT)
    check(wait_for(s.messages, lambda n: n == 1) == 1, "999999999, volgende: one message titled priemgetallen")
    seen, done, lock = [], threading.Event(), threading.Lock()

    def count():  # the message windows on screen, all along
        while not done.is_set():
            n = s.messages()
            with lock:
                seen.append(n)
            time.sleep(0.05)

    def throughout(step, least=1):
        """Still one message at each step (none while minimised): checked as
        the step ends, so that a second message fails where it came."""
        n = s.messages()
        with lock:
            counts = seen[:] + [n]
            seen.clear()
        check(max(counts) <= 1 and min(counts) >= least, "still one message throughout: %s (most %d, fewest %d "
              "at once)" % (step, max(counts), min(counts)))

    counter = threading.Thread(target=count, daemon=True)
    counter.start()
    under = s.screen.shot(os.path.abspath("winewindow-toobig.png"))
    throughout("as it opened")
    # Another X window dragged across the grid: each place it leaves shows
    # the grid again (Wine restores it from the window's surface).
    overlay = subprocess.Popen(["xmessage", "-geometry", "+320+170", "overlay"], env=s.desktop.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        moved, restored = int(s.xdotool("search", "--sync", "--onlyvisible", "--name", "^xmessage$").split()[0]), []
        for x, y in ((600, 480), (950, 170), (350, 560), (1150, 600)):
            was = s.screen.client_geometry(moved)
            s.xdotool("windowmove", moved, x, y)
            back = wait_for(s.screen.shot, lambda i: i.region(*was) == under.region(*was))
            throughout("an X window moved to %d,%d" % (x, y))
            restored.append(back.region(*was) == under.region(*was))
        check(all(restored), "an X window moved across the grid four times: the grid shows again each time")
    finally:
        overlay.terminate()
        overlay.wait()
    s.xdotool("windowminimize", s.window)
    hidden = wait_for(s.messages, lambda n: n == 0)
    throughout("minimised", least=0)
    s.xdotool("windowactivate", s.window)
    back = wait_for(s.messages, lambda n: n == 1)
    throughout("restored", least=0)
    check(hidden == 0 and back == 1, "minimised, the message goes with the window; restored, it is back")
    off_screen_and_back(s, s.left - 900, lambda v: v + 143 + 400 <= 0)
    cleared = lambda i: all(i(s.grid.x + p, s.grid.y + 5) in BANDS for p in range(400))  # noqa: E731
    shown = cleared(wait_for(s.screen.shot, cleared))
    throughout("the grid's left part off screen and back")
    check(shown, "repainted under the message, the grid's left part shows empty bands")
    done.set()
    counter.join()
    s.keys("Return")
    check(wait_for(s.messages, lambda n: n == 0) == 0, "Return dismisses it")
    # The repaint after the close: the whole grid off screen (openbox keeps
    # a strip of the window on it) and back.
    off_screen_and_back(s, 1280, lambda v: v + 143 >= 1280)
    empty = s.grid.area(wait_for(s.screen.shot, lambda i: s.grid.area(i) == EMPTY))
    check(empty == EMPTY, "repainted after the close, the grid shows the empty bands")
    check(s.handled() and s.messages() == 0, "and no message comes back")
    s.restart("after number too big", empty)


def double_click_time(desktop):
    """The prefix user's double-click time in seconds, as GetDoubleClickTime
    gives it: the registry's DoubleClickSpeed, or 500 ms where it is unset."""
    code, out = desktop.wine("reg", "query", r"HKCU\Control Panel\Mouse", "/v", "DoubleClickSpeed")
    found = re.search(r"DoubleClickSpeed\s+REG_\w+\s+(\d+)", out) if code == 0 else None
    return (int(found.group(1)) if found else 500) / 1000


def link(s, record):
    def opened():
        return open(record).read().splitlines() if os.path.exists(record) else []

    def openers():
        """Wine's browser launcher and the stand-in, while either runs."""
        mark = ("WINEPREFIX=%s\0" % s.desktop.prefix).encode()
        return [pid for pid in filter(str.isdigit, os.listdir("/proc")) if mark in slurp("/proc/%s/environ" % pid)
                and re.search(rb"winebrowser|xdg-open", slurp("/proc/%s/cmdline" % pid))]

    double_click = double_click_time(s.desktop)
    print("double-click time %.0f ms" % (1000 * double_click))
    s.point(LINK)
    red = wait_for(lambda: s.link_ink("red"), lambda n: n > 50)
    s.xdotool("click", 1)
    clicked = time.time()
    wait_for(opened, bool)
    s.point(AWAY)
    blue = wait_for(lambda: s.link_ink("blue"), lambda n: n > 50)
    check(red > 50 and blue > 50, "the link: red under the pointer, blue again once it leaves "
          "(%d red, %d blue pixels)" % (red, blue))
    # Once the click is handled (the pointer's leaving too) and no opener
    # runs any more, every request it made is on record.
    wait_for(openers, lambda r: not r)
    check(opened() == [URL], "one click, one request for %s (%r)" % (URL, opened()))
    s.point(LINK)
    wait_for(lambda: s.link_ink("red"), lambda n: n > 50)
    time.sleep(max(0.0, double_click + 0.1 - (time.time() - clicked)))  # past the first click's double-click time
    s.xdotool("click", "--repeat", 2, "--delay", 80, 1)
    wait_for(lambda: len(opened()), lambda n: n >= 2)
    check(s.handled() and not wait_for(openers, lambda r: not r) and opened() == [URL, URL],
          "a double click, one more request (%r)" % opened())


def focus(s):
    s.restart("before the arrow keys")
    s.keys("Right", "Right", "shift+Home")
    s.xdotool("type", "--delay", 40, "1000")
    s.click(NEXT)
    shown = s.shows(1000, "from herstarten Right twice reaches the box: 1000 typed there, volgende",
                    before=s.first)
    # Alt+Right moves nothing; Right then takes herstarten's focus to
    # volgende, which Return clicks: the batch after the first.
    s.restart("after the arrows", shown)
    s.keys("alt+Right", "alt+Right", "Right", "Return")
    shown = s.restart("after Alt and the arrows", s.shows(1224, "Alt+Right twice, Right, Return: volgende "
                                                                "clicked", before=s.first))
    # Tab takes the focus to no other control: the digits reach no box...
    s.keys("Tab")
    s.xdotool("type", "--delay", 40, "1000")
    s.click(NEXT)
    shown = s.shows(1224, "Tab from herstarten, 1000 typed, volgende: the batch after the first", before=shown)
    # ...nor off the button: Return still clicks it.
    s.keys("Tab", "Return")
    shown = s.shows(2742, "Tab from the clicked volgende, Return: volgende clicked again", before=shown)
    # Left from herstarten, the first in tab order, wraps round to the box.
    s.restart("before the wrap", shown)
    s.keys("Left", "shift+Home")
    s.xdotool("type", "--delay", 40, "1000")
    s.click(NEXT)
    s.shows(1000, "from herstarten Left wraps round to the box: 1000 typed there, volgende", before=s.first)


def main():
    began = time.time()
    tmp = tempfile.TemporaryDirectory(prefix="winewindow-")
    record, opener = os.path.join(tmp.name, "opened"), os.path.join(tmp.name, "xdg-open")
    with open(opener, "w") as f:
        # Records the request, then fails as an opener without a browser does.
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\nexit 3\n' % record)
    os.chmod(opener, 0o755)
    with WineDesktop(PREFIX, path=[tmp.name]) as desktop:
        program = desktop.start(EXE)
        s = Session(desktop)
        print("window shown after %.1f s" % (time.time() - began))
        image = geometry_and_frame(s)
        s.screen.shot(os.path.abspath("winewindow-start.png"))
        for part in (lambda: batches(s, image), lambda: pasting(s, tmp.name), lambda: too_big(s),
                     lambda: link(s, record), lambda: focus(s)):
            part()
            print("-- %.1f s" % (time.time() - began), flush=True)
        send_close(desktop.display, s.window)
        status = wait_for(program.poll, lambda r: r is not None, seconds=20)
        check(status == 0, "WM_DELETE_WINDOW ends the program with status 0 (%r)" % status)
    print("%.1f s in all" % (time.time() - began))
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
