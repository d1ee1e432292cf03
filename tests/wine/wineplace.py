#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Where the Windows program's window lands under Wine on a 1280x1024
screen, at 150 % and 200 %, where the window is larger than the screen: its
whole frame, title bar included, at or inside the screen's top-left corner,
centred where it fits. And started minimised (`start /min`, as a shortcut
set to "Run: minimised"): the window comes up minimised and, restored, is
centred: to the pixel on a Wine desktop, where Wine alone places windows as
Windows does; under openbox, its frame as the user sees it.

Usage: wineplace.py PROGRAM PROBE PREFIX [SCREENSHOT-AT-150%]
"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing of the run left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from winedesktop import WINE64, WineDesktop  # noqa: E402
from xdesktop import Checks, wait_for, wait_still  # noqa: E402

PROGRAM, PROBE, PREFIX = sys.argv[1:4]
SHOT = sys.argv[4] if len(sys.argv) > 4 else None
SCREEN = (1280, 1024)
TITLE = "200 priemgetallen"
check = Checks()


def winpath(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def probe(desktop, *args):
    """The probe's exit status and output lines, split at tabs."""
    # Through a file: a Wine process the probe starts (the desktop, a
    # service) may live on and would hold a pipe open.
    with tempfile.TemporaryFile() as output:
        status = subprocess.run([WINE64, winpath(PROBE)] + list(args), env=desktop.env, stdout=output,
                                stderr=subprocess.DEVNULL, timeout=60).returncode
        output.seek(0)
        out = output.read().decode(errors="replace").replace("\r", "")
    return status, [line.split("\t") for line in out.splitlines()]


def outer_and_state(desktop):
    """The window's outer rectangle as the system has it (the probe's
    first line): left, top, width, height; and whether it is minimised;
    None without the window."""
    status, lines = probe(desktop, TITLE)
    outer = next((tuple(int(v) for v in f[1].split()) for f in lines if f[0] == "outer"), None)
    iconic = any(f[0] == "state" and f[1] == "iconic" for f in lines)
    return (outer, iconic) if status == 0 and outer else None


def outer_rect(desktop):
    got = outer_and_state(desktop)
    return got and got[0]


def on_screen(desktop, window):
    """The frame on the X screen: the client area's place less the window
    manager's frame, and the outer size with it."""
    screen = desktop.screen
    x, y, w, h = screen.client_geometry(window)
    left, right, top, bottom = screen.frame_extents(window) or (0, 0, 0, 0)
    return x - left, y - top, w + left + right, h + top + bottom


def expected_place(width, height):
    """Centred where it fits, else at the screen's left or top edge."""
    return (max(0, (SCREEN[0] - width) // 2), max(0, (SCREEN[1] - height) // 2))


def one_scale(dpi):
    """Under openbox: the frame the user sees."""
    what = "%d %%" % (dpi * 100 // 96)
    registry = [("HKCU\\Control Panel\\Desktop", "LogPixels", "REG_DWORD", dpi)]
    with WineDesktop(PREFIX, registry=registry, screen="%dx%dx24" % SCREEN) as desktop:
        desktop.start(PROGRAM)
        window = desktop.screen.main_window()
        frame = wait_still(lambda: on_screen(desktop, window), lambda r: r[2] > 100, still=1.0, seconds=30)
        outer = outer_rect(desktop)
        print("%s: the system's outer rectangle %s, the frame on the X screen %s" % (what, outer, frame))
        # The frame the user sees is the window manager's, which differs from
        # the system's by a pixel or two a side: the system's rectangle is
        # where the window manager put the client, less Wine's own frame.
        check(frame[0] >= 0 and frame[1] >= 0,
              "%s: the whole frame on the screen, title bar included, at or inside its top-left corner: %s"
              % (what, frame))
        for axis, name in ((0, "left"), (1, "top")):
            if outer is None:
                check(False, "%s: the probe gave the window's rectangle" % what)
            elif outer[2 + axis] > SCREEN[axis]:
                check(frame[axis] <= 4, "%s: too %s for the screen, the frame starts at its %s edge (%d)"
                      % (what, ("wide", "tall")[axis], name, frame[axis]))
            else:
                check(outer[axis] == expected_place(*outer[2:])[axis],
                      "%s: fits %s, centred: %s at %d, expected %d"
                      % (what, ("across", "up and down")[axis], name, outer[axis], expected_place(*outer[2:])[axis]))
        if dpi == 144 and SHOT:
            desktop.screen.shot(SHOT)


def on_wine_desktop(dpi):
    """On a Wine desktop of 1280x1024 (a virtual one: no window manager),
    where Wine alone places windows, as Windows does: the system's outer
    rectangle is where the program put it."""
    what = "%d %%, on a Wine desktop" % (dpi * 100 // 96)
    registry = [("HKCU\\Control Panel\\Desktop", "LogPixels", "REG_DWORD", dpi),
                ("HKCU\\Software\\Wine\\Explorer", "Desktop", "REG_SZ", "Default"),
                ("HKCU\\Software\\Wine\\Explorer\\Desktops", "Default", "REG_SZ", "%dx%d" % SCREEN)]
    with WineDesktop(PREFIX, registry=registry, screen="%dx%dx24" % SCREEN) as desktop:
        desktop.start(PROGRAM)
        # The program's start brings the desktop up; a probe started first
        # would, and would hold its output open for as long as it lives.
        def desktop_up():
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Wine desktop$"],
                                  env=desktop.env, capture_output=True, timeout=20).stdout.split()
        check(wait_for(desktop_up, bool, seconds=30), "%s: the desktop is up" % what)
        outer = wait_still(lambda: outer_rect(desktop), bool, still=1.0, seconds=40)
        print("%s: the system's outer rectangle %s" % (what, outer))
        check(outer is not None and outer[2] > SCREEN[0] and outer[:2] == expected_place(*outer[2:]),
              "%s: the window (%s), wider than the screen, starts at %s: at the left edge, %s"
              % (what, outer, outer and expected_place(*outer[2:]),
                 "centred up and down" if outer and outer[3] <= SCREEN[1] else "at the top edge"))


def minimised(desktop, window):
    out = desktop.screen.run("xprop", "-id", str(window), "WM_STATE", "_NET_WM_STATE").decode()
    return "Iconic" in out or "_NET_WM_STATE_HIDDEN" in out


def started_minimised():
    """Under openbox: restored through the window manager, the frame the
    user sees is centred. The system's rectangle is where openbox put the
    window back, with a frame that differs from Wine's estimate by a pixel
    or two: it is checked on a Wine desktop instead."""
    with WineDesktop(PREFIX, screen="%dx%dx24" % SCREEN) as desktop:
        # The program holds start's output open: none is taken.
        desktop.start("start", "/min", winpath(PROGRAM))

        def found():
            ids = subprocess.run(["xdotool", "search", "--name", "^%s$" % TITLE], env=desktop.env,
                                 capture_output=True, timeout=20).stdout.split()
            return int(ids[0]) if ids else None
        window = wait_for(found, bool, seconds=30)
        check(window is not None and wait_for(lambda: minimised(desktop, window), bool, seconds=10),
              "started with start /min: the window is minimised")
        if window is None:
            return
        desktop.screen.run("wmctrl", "-i", "-a", str(window))
        check(wait_for(lambda: not minimised(desktop, window), bool, seconds=10), "restored: no longer minimised")
        frame = wait_still(lambda: on_screen(desktop, window), lambda r: r[2] > 100, still=1.0, seconds=20)
        print("restored under openbox: the frame on the X screen %s, the system's outer rectangle %s"
              % (frame, outer_rect(desktop)))
        check(abs(frame[0] - expected_place(*frame[2:])[0]) <= 2 and
              abs(frame[1] - expected_place(*frame[2:])[1]) <= 2,
              "restored: its frame on the X screen %s is centred" % (frame,))


def started_minimised_on_wine_desktop():
    """On a Wine desktop: started minimised, then restored as a click on its
    task bar button restores it, the system's rectangle is centred to the
    pixel."""
    what = "start /min, on a Wine desktop"
    registry = [("HKCU\\Software\\Wine\\Explorer", "Desktop", "REG_SZ", "Default"),
                ("HKCU\\Software\\Wine\\Explorer\\Desktops", "Default", "REG_SZ", "%dx%d" % SCREEN)]
    with WineDesktop(PREFIX, registry=registry, screen="%dx%dx24" % SCREEN) as desktop:
        desktop.start("start", "/min", winpath(PROGRAM))
        got = wait_for(lambda: outer_and_state(desktop), bool, seconds=40)
        check(got is not None and got[1], "%s: the window comes up minimised (%r)" % (what, got))
        if got is None:
            return
        status, _ = probe(desktop, "--restore", TITLE)
        check(status == 0, "%s: restored (probe status %d)" % (what, status))
        outer = wait_still(lambda: outer_rect(desktop), bool, still=1.0, seconds=20)
        print("%s, restored: the system's outer rectangle %s" % (what, outer))
        check(outer is not None and outer[:2] == expected_place(*outer[2:]),
              "%s: restored, the window (%s) is centred at %s" % (what, outer, outer and expected_place(*outer[2:])))


def main():
    for dpi in (144, 192):
        one_scale(dpi)
        on_wine_desktop(dpi)
    started_minimised()
    started_minimised_on_wine_desktop()
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
