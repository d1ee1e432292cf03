# SPDX-License-Identifier: MIT
"""What the tests of the real program share: an X server of their own,
screenshots, messages to windows, and waiting by polling."""
import os
import subprocess
import time

from xclient import (Connection, Watch, answers, closes, handled, manager_answers, request_state,  # noqa: F401
                     request_state_handled, send_close, wait_for)

# The screen start_xvfb makes, and the program's window on it: its outer
# width with the frame's sides (without a frame, the client's own), its
# client height, and where its controls lie in the client area.
SCREEN_W, SCREEN_H = 1280, 800
OUTER_W, CLIENT_H = 963, 530
GRID = (143, 10, 800, 500)  # the cells, inside the grid's two-pixel frame
# The grid's two band colours, the first row's first: tests/bands.txt, the
# one list that the C++ tests read too.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bands.txt")) as _bands:
    BANDS = tuple(tuple(int(v) for v in line.split()) for line in _bands if line.strip() and line[0] != "#")
BOX, VOLGENDE, HERSTARTEN, LINK = (60, 124), (60, 160), (60, 493), (30, 63)


def centred(width, height, screen=(SCREEN_W, SCREEN_H)):
    """The top left at which an outer frame of this size is centred."""
    return (screen[0] - width) // 2, (screen[1] - height) // 2


def placed(monitor, work, width, height):
    """The top left at which an outer frame of this size belongs: centred on
    the whole `monitor` (left, top, width, height), never before its edge,
    then moved the least that keeps it inside `work`, the monitor less its
    panels, its top left first."""
    place = []
    for axis in (0, 1):
        size = (width, height)[axis]
        start = monitor[axis] + max(0, (monitor[2 + axis] - size) // 2)
        start = min(start, work[axis] + work[2 + axis] - size)
        place.append(max(start, work[axis]))
    return tuple(place)


def running(script):
    """How many processes run `script`."""
    count = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                count += script.encode() in f.read().split(b"\0")
        except OSError:  # ended while being looked at
            pass
    return count


def wait_still(probe, ok, still=1.0, seconds=10):
    """Probes until ok(result) holds and the result has not changed for
    `still` seconds, or time runs out; returns the last result."""
    end = time.time() + seconds
    last, since = None, time.time()
    while True:
        result = probe()
        if result != last:
            last, since = result, time.time()
        if (ok(result) and time.time() - since >= still) or time.time() > end:
            return result
        time.sleep(0.1)


class Checks:
    """Counts checks, prints each, and says at the end how they went."""

    def __init__(self):
        self.count, self.failures = 0, []

    def __call__(self, ok, what):
        self.count += 1
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            self.failures.append(what)

    def summary(self):
        print("%d passed, %d failed" % (self.count - len(self.failures), len(self.failures)))
        return 1 if self.failures else 0


def start_x_server(command):
    """Starts an X server (`command`, without its display) on a free display
    that it reports; returns the process and the display name."""
    read, write = os.pipe()
    server = subprocess.Popen([command[0], "-displayfd", str(write), *command[1:]],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise SystemExit("%s did not start" % command[0])
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def start_xvfb(*options):
    """Starts Xvfb on a free display; returns the process and the display name."""
    return start_x_server(["Xvfb", "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H), "-nolisten", "tcp", *options])


def stop(*processes):
    """Ends what a test started, the program first and the X server last,
    whether or not each is still running; None stands for one not started."""
    for process in processes:
        if process is None or process.poll() is not None:
            continue
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def start_openbox(env):
    """Starts openbox and waits until it manages the screen."""
    manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    def announced():
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                             text=True, timeout=20).stdout
        return "window id" in out
    wait_for(announced, bool, seconds=20)
    return manager


class Screen:
    def __init__(self, env):
        self.env = env

    def run(self, *args, timeout=20):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, timeout=timeout).stdout

    def main_window(self):
        """The program's main window, once it is shown."""
        return int(self.run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                            "^200 priemgetallen$").split()[0])

    def shown(self, pid):
        """The windows of process `pid` that are on screen."""
        return [int(w) for w in subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                               env=self.env, capture_output=True, timeout=20).stdout.split()]

    def names(self, pid):
        """The titles of the visible windows of process `pid`."""
        return [self.run("xdotool", "getwindowname", str(w)).decode().strip() for w in self.shown(pid)]

    def client_geometry(self, window):
        """The client area's place on the screen and its size: x, y, width, height."""
        info = self.run("xwininfo", "-id", str(window)).decode()
        value = {k.strip(): v.strip() for k, v in
                 (line.split(":", 1) for line in info.splitlines() if ":" in line)}
        return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
                int(value["Width"]), int(value["Height"]))

    def frame_extents(self, window):
        """The window manager's frame around `window`: left, right, top,
        bottom; None before it has said."""
        out = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS").decode()
        return [int(v) for v in out.split("=")[1].split(",")] if "=" in out else None

    def work_area(self):
        """The desktop's work area as the window manager announces it
        (_NET_WORKAREA: the screen less its panels and docks): left, top,
        width, height; the whole screen where it announces none."""
        out = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], env=self.env, capture_output=True,
                             text=True, timeout=20).stdout
        if "=" not in out:
            return (0, 0, SCREEN_W, SCREEN_H)
        return tuple(int(v) for v in out.split("=")[1].split(",")[:4])

    def click(self, left, top, point):
        """Clicks at `point` of a client area whose top left is at left, top."""
        self.run("xdotool", "mousemove", str(left + point[0]), str(top + point[1]), "click", "1")

    def grid(self, left, top):
        """The grid's cells as shown, in a client area at left, top."""
        return self.shot().region(left + GRID[0], top + GRID[1], *GRID[2:])

    def shot(self, save=None):
        data = self.run("import", "-window", "root", "-depth", "8", "ppm:-")
        if save:
            self.run("import", "-window", "root", save)
        # P6 header: magic, width, height, maxval, each followed by white space.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        pos += 1
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, data[pos:])


class Image:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def __call__(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def region(self, x, y, w, h):
        return [self(x + i, y + j) for j in range(h) for i in range(w)]
