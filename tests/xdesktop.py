# SPDX-License-Identifier: MIT
"""What the tests of the real program share: an X server of their own,
screenshots, messages to windows, and waiting by polling."""
import ctypes
import os
import subprocess
import time


def wait_for(probe, ok, seconds=10):
    """Probes until ok(result) holds or time runs out; returns the last result."""
    end = time.time() + seconds
    while True:
        result = probe()
        if ok(result) or time.time() > end:
            return result
        time.sleep(0.1)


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
    return start_x_server(["Xvfb", "-screen", "0", "1280x800x24", "-nolisten", "tcp", *options])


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

    def names(self, pid):
        """The titles of the visible windows of process `pid`."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=self.env,
                               capture_output=True, timeout=20).stdout.split()
        return [self.run("xdotool", "getwindowname", w).decode().strip() for w in found]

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


def _client_message(display, window, message_type, data, to_root=False):
    """Sends a 32-bit client message about `window`: to the window itself, or
    to the root window as requests to the window manager go."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(dpy, message_type, 0)
    event.xclient.format = 32
    for i, value in enumerate(data):
        event.xclient.data[i] = x11.XInternAtom(dpy, value, 0) if isinstance(value, bytes) else value
    if to_root:
        # SubstructureRedirectMask | SubstructureNotifyMask
        x11.XSendEvent(dpy, x11.XDefaultRootWindow(dpy), 0, (1 << 20) | (1 << 19), ctypes.byref(event))
    else:
        x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def send_close(display, window):
    """Asks the window to close as a window manager does (WM_DELETE_WINDOW)."""
    _client_message(display, window, b"WM_PROTOCOLS", [b"WM_DELETE_WINDOW"])


def request_state(display, window, state, add=True):
    """Asks the window manager, as a pager or a key binding does, to add (or
    remove) a state such as b"_NET_WM_STATE_FULLSCREEN"."""
    _client_message(display, window, b"_NET_WM_STATE", [1 if add else 0, state, 0, 1], to_root=True)
