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

from xdesktop import (BANDS, BOX, CLIENT_H, HERSTARTEN, OUTER_W, VOLGENDE, Checks, Screen, closes, Watch, centred, handled,
                      request_state_handled, send_close, start_openbox, start_xvfb, stop, wait_for, wait_still)

PROGRAM = sys.argv[1]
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
        inside = (OUTER_W - 2, CLIENT_H)  # openbox's frame: a pixel at either side
        left, top = wait_still(lambda: screen.client_geometry(window), lambda p: p[2:] == inside)[:2]
        screen.click(left, top, BOX)
        screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "30", "999999999")
        screen.click(left, top, VOLGENDE)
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
            counts.append(len(screen.names(program.pid)) if handled(display, window, manager=True) else None)
        check(faces[1] != faces[0] and faces[2] != faces[1],
              "the window took each scheme under the message (%r)" % faces)
        check(None not in counts and max(counts) == 2,
              "a scheme change under the message opens no second one (%r windows)" % counts)
        # Minimised through the window manager, the message comes straight
        # back: the window under it takes no input while it is open.
        message = next(w for w in screen.shown(program.pid) if w != window)
        watch = Watch(display, message)
        screen.run("xdotool", "windowminimize", str(message))
        # Taken off the screen, then put back on it.
        seen = wait_for(watch, lambda s: "unmap" in s and "map" in s[s.index("unmap"):], seconds=5)
        watch.close()
        back = wait_for(lambda: screen.names(program.pid), lambda n: len(n) == 2, seconds=5)
        state = screen.run("xprop", "-id", str(message), "WM_STATE").decode()
        check("unmap" in seen and len(back) == 2 and "Normal" in state,
              "minimised, the message comes back (%r, %s)" % (back, state.split("\n")[1].strip()))
        # Maximised through the window manager, it keeps its size.
        size = screen.client_geometry(message)[2:]
        for state in (b"_NET_WM_STATE_MAXIMIZED_VERT", b"_NET_WM_STATE_FULLSCREEN"):
            took = request_state_handled(display, message, state)
            kept = wait_still(lambda: screen.client_geometry(message)[2:], lambda s: s == size)
            check(took and kept == size,
                  "%s asked for: the message keeps its size %r (%r)" % (state.decode(), size, kept))
        # Closed through its title bar's close button (WM_DELETE_WINDOW).
        for message in (w for w in screen.shown(program.pid) if w != window):
            send_close(display, message)
        closed = wait_for(lambda: len(screen.names(program.pid)), lambda n: n == 1)
        check(closed == 1, "the message closes (%d windows)" % closed)
    finally:
        stop(program, manager, server)


def late_window_manager(bare):
    """A window manager that takes the window after it is shown (started
    later, or slow under load): the outer width becomes OUTER_W with its frame,
    and the window is centred with it."""
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
    program = subprocess.Popen([PROGRAM], env=env)
    manager = None
    try:
        window = screen.main_window()
        bare_place = centred(OUTER_W, CLIENT_H) + (OUTER_W, CLIENT_H)
        got = wait_for(lambda: screen.client_geometry(window), lambda g: g == bare_place)
        check(got == bare_place, "without a window manager: %d wide, centred %r (%r)" % (OUTER_W, bare_place, got))
        manager = start_openbox(env)
        left, right, top, bottom = wait_for(lambda: screen.frame_extents(window), bool)
        x, y = centred(OUTER_W, CLIENT_H + top + bottom)
        expected = (x + left, y + top, OUTER_W - left - right, CLIENT_H)
        framed = wait_for(lambda: screen.client_geometry(window), lambda g: g == expected)
        check(framed == expected,
              "a window manager taking it later: %d wide with its frame, centred %r (%r)"
              % (OUTER_W, expected, framed))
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
            return len(screen.shown(program.pid))

        def keys_raise_nothing(keys, what):
            """Types `keys` into the box; a message would follow their
            releases, so there is none once the program has handled them."""
            screen.click(left, top, BOX)
            for sequence in keys:
                screen.run("xdotool", "key", "--delay", "50", *sequence)
            check(handled(display, window, manager=True) and windows() == 1, what)

        # The window settles: framed, inside openbox's one-pixel sides, centred.
        inside = (OUTER_W - 2, CLIENT_H)
        where = wait_still(placement, lambda p: p[2:] == inside)
        check(where[2:] == inside, "client %d by %d in the frame (%d by %d)" % (inside + where[2:]))
        left, top = where[:2]

        def grid():
            return screen.grid(left, top)

        first = wait_for(grid, lambda g: sum(1 for p in g if p not in BANDS) > 5000)

        def next_shows_first(what):
            # The box holds "2" and the last release set the start number to
            # it: "volgende" draws the batch from 2, the one drawn at start.
            screen.click(left, top, VOLGENDE)
            done = handled(display, window, manager=True)
            check(done and grid() == first and windows() == 1, what)

        # Alt with a key is a command: it types nothing, not even a digit.
        keys_raise_nothing([("End", "alt+a", "alt+5", "alt+shift+x")],
                           "Alt with a letter or a digit types nothing, no error box")
        next_shows_first("after Alt keys the box still holds 2")

        # A dead key and its letter, and a Compose sequence, are typed text:
        # what they compose goes through the filter, which lets no é or ½ in.
        keys_raise_nothing([("End", "dead_acute", "e"), ("Multi_key", "1", "2")],
                           "dead acute with e and Compose 1 2 put nothing in the box")
        next_shows_first("after composing the box still holds 2")

        # A composed control character never becomes part of the box's text:
        # the release of the next key reads "2" and raises nothing.
        keys_raise_nothing([("End", "Multi_key", "b", "s"), ("End",)],
                           "Compose yielding a backspace puts nothing in the box, no error box")
        next_shows_first("after composing a backspace the box still holds 2")

        # A composed digit is typed like any other.
        keys_raise_nothing([("End", "BackSpace", "dead_acute", "7")], "a dead key before a digit raises nothing")

        screen.click(left, top, HERSTARTEN)  # the box is 2 again
        wait_for(grid, lambda g: g == first, seconds=3)
        place = placement()

        # A request to go full screen or maximised leaves the fixed window
        # at its size and place, showing the same batch.
        for state in (b"_NET_WM_STATE_FULLSCREEN", b"_NET_WM_STATE_MAXIMIZED_VERT",
                      b"_NET_WM_STATE_FULLSCREEN"):
            took = request_state_handled(display, window, state)
            back = wait_still(placement, lambda p: p == place)
            check(took and back == place, "%s leaves the window at %r (%r)" % (state.decode(), place, back))
        shown = wait_for(grid, lambda g: g == first, seconds=3)
        check(shown == first and windows() == 1, "the grid shows the same batch, and no message")

        # With a refused number in the box, such a request raises at most one
        # message, and none once it is dismissed.
        screen.click(left, top, BOX)
        screen.run("xdotool", "key", "--delay", "30", "End", "shift+Home")
        screen.run("xdotool", "type", "--delay", "30", "999999999")
        # Whether the request repaints the grid at all depends on how fast
        # the window manager and the program undo it; at most one message
        # until the window is back at its place and stays there.
        counts = []

        def counted_placement():
            counts.append(windows())
            return placement()

        took = request_state_handled(display, window, b"_NET_WM_STATE_FULLSCREEN")
        wait_still(counted_placement, lambda p: p == place)
        check(took and max(counts) <= 2, "at most one message for the refused number (%r windows)" % counts)
        if windows() > 1:
            screen.run("xdotool", "key", "Return")
        closed = wait_for(windows, lambda n: n == 1)
        back = wait_still(placement, lambda p: p == place)
        done = handled(display, window, manager=True)
        check(closed == 1 and done and windows() == 1, "none after it is dismissed (%d windows)" % windows())
        check(back == place, "the window is at its size and place (%r)" % (back,))

        check(closes(display, window, program) == 0, "closed through the window manager's protocol")
    finally:
        stop(program, manager, server)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
