#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The ways a Linux desktop adds for input to reach the real program: Alt
keys, dead keys and Compose, requests of the window manager, and a display
that cannot be opened. Under an X server of its own (Xvfb) with openbox.

Usage: desktopinput.py PROGRAM
"""
import glob
import os
import subprocess
import sys
import tempfile
import time

from xdesktop import Checks, Screen, start_openbox, request_state, send_close, start_xvfb, stop, wait_for, wait_still

PROGRAM = sys.argv[1]
BANDS = ((240, 240, 224), (255, 255, 224))
check = Checks()


def unopened_displays(bare):
    """A display that is named but cannot be opened: one line, saying why
    where that is known, and status 1."""
    tmp = tempfile.TemporaryDirectory()
    taken = {name[1:] for name in os.listdir("/tmp/.X11-unix")} if os.path.isdir("/tmp/.X11-unix") else set()
    free = next(str(n) for n in range(99, 1000) if str(n) not in taken)
    # An X server that wants a cookie, asked without one.
    cookies = os.path.join(tmp.name, "cookies")
    open(cookies, "w").close()
    server, guarded = start_xvfb("-auth", cookies)
    subprocess.run(["xauth", "-f", cookies, "add", guarded, ".", "0123456789abcdef0123456789abcdef"], check=True)
    try:
        # Qt's Wayland plugin is advised only where it is missing; where it is
        # there, the line says why it could not connect.
        wayland = bool(glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland*.so"))
        for what, said, unsaid, extra in (
                ("DISPLAY=:" + free, "", "qt6-wayland", {"DISPLAY": ":" + free}),
                ("WAYLAND_DISPLAY=absent", "wl_display" if wayland else "install qt6-wayland",
                 "qt6-wayland" if wayland else "wl_display",
                 {"WAYLAND_DISPLAY": "absent", "XDG_RUNTIME_DIR": tmp.name}),
                ("DISPLAY=" + guarded, "Authorization required", "qt6-wayland",
                 {"DISPLAY": guarded, "XAUTHORITY": os.path.join(tmp.name, "none")})):
            result = subprocess.run([PROGRAM], env=dict(bare, **extra), capture_output=True, text=True, timeout=20)
            lines = result.stderr.splitlines()
            check(result.returncode == 1 and len(lines) == 1 and "cannot open the display" in lines[0]
                  and what in lines[0] and said in lines[0] and unsaid not in lines[0],
                  "%s: one line and status 1 (%d, %r)" % (what, result.returncode, result.stderr))
    finally:
        stop(server)


def scheme_change_under_a_message(bare):
    """The desktop's colour scheme changes (qt6ct, as its own dialog saves
    it) while "number too big" is open: the window is repainted under it,
    and still one message is on screen."""
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    config = os.path.join(tmp.name, ".config", "qt6ct")
    os.makedirs(config)

    def scheme(name):
        with open(os.path.join(config, "qt6ct.conf.new"), "w") as f:
            f.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/%s.conf\ncustom_palette=true\n" % name)
        os.rename(os.path.join(config, "qt6ct.conf.new"), os.path.join(config, "qt6ct.conf"))

    scheme("airy")
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name,
               QT_QPA_PLATFORMTHEME="qt6ct")
    screen = Screen(env)
    manager = start_openbox(env)
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        window = screen.main_window()
        left, top = wait_still(lambda: screen.client_geometry(window), lambda p: p[2:] == (961, 530))[:2]
        screen.run("xdotool", "mousemove", str(left + 60), str(top + 124), "click", "1")
        screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "30", "999999999")
        screen.run("xdotool", "mousemove", str(left + 60), str(top + 160), "click", "1")
        opened = wait_for(lambda: len(screen.names(program.pid)), lambda n: n == 2)
        check(opened == 2, "number too big opens (%d windows)" % opened)
        def face():
            return screen.shot()(left + 10, top + 300)

        counts = []

        def counted_face():
            counts.append(len(screen.names(program.pid)))
            return face()

        # Each scheme in turn, until the window shows it (the face changes).
        faces = [face()]
        for name in ("darker", "airy"):
            scheme(name)
            faces.append(wait_for(counted_face, lambda f: f != faces[-1], seconds=15))
            time.sleep(0.5)
            counts.append(len(screen.names(program.pid)))
        check(faces[1] != faces[0] and faces[2] != faces[1],
              "the window took each scheme under the message (%r)" % faces)
        check(max(counts) == 2, "a scheme change under the message opens no second one (%r windows)" % counts)
        # Minimised through the window manager, the message comes straight
        # back: the window under it takes no input while it is open.
        shown = screen.run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid)).split()
        message = next(int(w) for w in shown if int(w) != window)
        screen.run("xdotool", "windowminimize", str(message))
        time.sleep(0.5)
        back = wait_for(lambda: screen.names(program.pid), lambda n: len(n) == 2, seconds=5)
        state = screen.run("xprop", "-id", str(message), "WM_STATE").decode()
        check(len(back) == 2 and "Normal" in state,
              "minimised, the message comes back (%r, %s)" % (back, state.split("\n")[1].strip()))
        # Maximised through the window manager, it keeps its size.
        size = screen.client_geometry(message)[2:]
        for state in (b"_NET_WM_STATE_MAXIMIZED_VERT", b"_NET_WM_STATE_FULLSCREEN"):
            request_state(display, message, state)
            time.sleep(1)
            kept = wait_for(lambda: screen.client_geometry(message)[2:], lambda s: s == size, seconds=5)
            check(kept == size, "%s asked for: the message keeps its size %r (%r)" % (state.decode(), size, kept))
        # Closed through its title bar's close button (WM_DELETE_WINDOW).
        shown = screen.run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid)).split()
        for message in (int(w) for w in shown if int(w) != window):
            send_close(display, message)
        closed = wait_for(lambda: len(screen.names(program.pid)), lambda n: n == 1)
        check(closed == 1, "the message closes (%d windows)" % closed)
    finally:
        stop(program, manager, server)


def late_window_manager(bare):
    """A window manager that takes the window after it is shown (started
    later, or slow under load): the outer width becomes 963 with its frame,
    and the window is centred with it."""
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
    program = subprocess.Popen([PROGRAM], env=env)
    manager = None
    try:
        window = screen.main_window()
        time.sleep(0.5)
        check(screen.client_geometry(window) == (158, 135, 963, 530),
              "without a window manager: 963 wide, centred %r" % (screen.client_geometry(window),))
        manager = start_openbox(env)
        left, right, top, bottom = wait_for(lambda: screen.frame_extents(window), bool)
        outer = 961 + left + right, 530 + top + bottom
        expected = ((1280 - outer[0]) // 2 + left, (800 - outer[1]) // 2 + top, 961, 530)
        framed = wait_for(lambda: screen.client_geometry(window), lambda g: g == expected)
        check(outer[0] == 963 and framed == expected,
              "a window manager taking it later: 961 inside its frame, centred %r (%r)" % (framed, expected))
    finally:
        stop(program, manager, server)


def main():
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_IM_MODULE")}
    unopened_displays(bare)
    late_window_manager(bare)
    scheme_change_under_a_message(bare)

    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    # A UTF-8 locale, for which the desktop has a Compose table.
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name, LANG="C.UTF-8",
               LC_ALL="C.UTF-8")
    # A Compose rule that yields a control character (a backspace).
    with open(os.path.join(tmp.name, ".XCompose"), "w") as f:
        f.write('include "%L"\n<Multi_key> <b> <s> : "\\010"\n')
    screen = Screen(env)
    manager = start_openbox(env)
    # The toolkit's own options are not read: nothing after the name counts.
    program = subprocess.Popen([PROGRAM, "-qwindowtitle", "Hallo", "-stylesheet", "/nonexistent.qss"], env=env)
    try:
        names = wait_for(lambda: screen.names(program.pid), lambda n: "200 priemgetallen" in n)
        check(names == ["200 priemgetallen"], "options after the name change no title (%r)" % names)
        window = screen.main_window()

        def placement():
            return screen.client_geometry(window)

        def windows():
            return len(screen.run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid)).split())

        # The window settles: framed, 961 by 530 inside openbox's one-pixel
        # sides (963 outside), centred.
        where = wait_still(placement, lambda p: p[2:] == (961, 530))
        check(where[2:] == (961, 530), "client 961 by 530 in the frame (%d by %d)" % where[2:])
        left, top = where[:2]

        def grid():
            return screen.shot().region(left + 143, top + 10, 800, 500)

        first = wait_for(grid, lambda g: sum(1 for p in g if p not in BANDS) > 5000)

        def click(x, y):
            screen.run("xdotool", "mousemove", str(left + x), str(top + y), "click", "1")

        def next_shows_first(what):
            # The box holds "2" and the last release set the start number to
            # it: "volgende" draws the batch from 2, the one drawn at start.
            click(60, 160)
            time.sleep(0.3)
            shown = wait_for(grid, lambda g: g == first, seconds=3)
            check(shown == first and windows() == 1, what)

        # Alt with a key is a command: it types nothing, not even a digit.
        click(60, 124)
        screen.run("xdotool", "key", "--delay", "50", "End", "alt+a", "alt+5", "alt+shift+x")
        time.sleep(0.3)
        check(windows() == 1, "Alt with a letter or a digit types nothing, no error box")
        next_shows_first("after Alt keys the box still holds 2")

        # A dead key and its letter, and a Compose sequence, are typed text:
        # what they compose goes through the filter, which lets no é or ½ in.
        click(60, 124)
        screen.run("xdotool", "key", "--delay", "50", "End", "dead_acute", "e")
        screen.run("xdotool", "key", "--delay", "50", "Multi_key", "1", "2")
        time.sleep(0.3)
        check(windows() == 1, "dead acute with e and Compose 1 2 put nothing in the box")
        next_shows_first("after composing the box still holds 2")

        # A composed control character never becomes part of the box's text:
        # the release of the next key reads "2" and raises nothing.
        click(60, 124)
        screen.run("xdotool", "key", "--delay", "50", "End", "Multi_key", "b", "s")
        screen.run("xdotool", "key", "--delay", "50", "End")
        time.sleep(0.3)
        check(windows() == 1, "Compose yielding a backspace puts nothing in the box, no error box")
        next_shows_first("after composing a backspace the box still holds 2")

        # A composed digit is typed like any other.
        click(60, 124)
        screen.run("xdotool", "key", "--delay", "50", "End", "BackSpace", "dead_acute", "7")
        time.sleep(0.3)
        check(windows() == 1, "a dead key before a digit raises nothing")

        click(60, 493)  # herstarten: the box is 2 again
        wait_for(grid, lambda g: g == first, seconds=3)
        place = placement()

        # A request to go full screen or maximised leaves the fixed window
        # at its size and place, showing the same batch.
        for state in (b"_NET_WM_STATE_FULLSCREEN", b"_NET_WM_STATE_MAXIMIZED_VERT",
                      b"_NET_WM_STATE_FULLSCREEN"):
            request_state(display, window, state)
            time.sleep(0.3)
            back = wait_for(placement, lambda p: p == place, seconds=5)
            check(back == place, "%s leaves the window at %r (%r)" % (state.decode(), place, back))
        shown = wait_for(grid, lambda g: g == first, seconds=3)
        check(shown == first and windows() == 1, "the grid shows the same batch, and no message")

        # With a refused number in the box, such a request raises at most one
        # message, and none once it is dismissed.
        click(60, 124)
        screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "30", "999999999")
        request_state(display, window, b"_NET_WM_STATE_FULLSCREEN")
        # Whether the request repaints the grid at all depends on how fast
        # the window manager and the program undo it; at most one message.
        counts = []
        for _ in range(15):
            counts.append(windows())
            time.sleep(0.1)
        check(max(counts) <= 2, "at most one message for the refused number (%r windows)" % counts)
        if windows() > 1:
            screen.run("xdotool", "key", "Return")
        closed = wait_for(windows, lambda n: n == 1)
        time.sleep(1.5)
        check(closed == 1 and windows() == 1, "none after it is dismissed (%d windows)" % windows())
        back = placement()
        check(back == place, "the window is at its size and place (%r)" % (back,))

        send_close(display, window)
        check(program.wait(timeout=10) == 0, "closed through the window manager's protocol")
    finally:
        stop(program, manager, server)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
