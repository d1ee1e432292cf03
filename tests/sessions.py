#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Session managers the desktop names, working or not, and screens of few
colours, on the real program under an X server of its own (Xvfb).

A session manager never ends the program or holds up its window: one that
answers nonsense, an address where nobody answers, and a real one (xsm)
killed while the program runs. A screen of 8 bits is refused in one line
with status 1; one of 16 bits shows the grid.

Usage: sessions.py PROGRAM
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading

from xdesktop import VOLGENDE, Checks, Screen, send_close, start_xvfb, stop, wait_for

PROGRAM = sys.argv[1]
check = Checks()


def listen(family, address):
    """A listening socket; the port or path it took."""
    server = socket.socket(family, socket.SOCK_STREAM)
    server.bind(address)
    server.listen(8)
    return server


def serve(server, answer, hang_up):
    """Answers every connection with `answer` (nothing: silence), then hangs
    up or holds it open, in a thread of its own until the socket closes."""
    held = []

    def loop():
        while True:
            try:
                connection = server.accept()[0]
            except OSError:
                return
            if answer:
                # As a server of another protocol does: it reads the
                # request, then answers in its own terms.
                connection.recv(4096)
                connection.sendall(answer)
            if hang_up:
                connection.close()
            else:
                held.append(connection)

    threading.Thread(target=loop, daemon=True).start()


def start(env, errors):
    return subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=errors)


def shown_or_ended(screen, program, seconds=15):
    """Waits until the program's main window is shown or the program has
    ended; returns the window (None if not shown)."""
    def probe():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^200 priemgetallen$"],
                               env=screen.env, capture_output=True, timeout=20).stdout.split()
        return int(found[0]) if found else None
    return wait_for(lambda: probe() if program.poll() is None else None,
                    lambda w: w is not None or program.poll() is not None, seconds=seconds)


def drawn(grid):
    """Whether the grid shows numbers: dark figures on light bands."""
    dark = sum(1 for p in grid if max(p) < 128)
    light = sum(1 for p in grid if min(p) > 192)
    return dark > 3000 and light > len(grid) // 2


def usable(what, screen, display, program, window):
    """The grid is drawn, "volgende" draws the next batch, and closing the
    window ends the program with status 0."""
    try:
        left, top = screen.client_geometry(window)[:2]

        def grid():
            return screen.grid(left, top)

        first = wait_for(grid, drawn)
        check(drawn(first), "%s: the grid shows numbers" % what)
        screen.click(left, top, VOLGENDE)
        second = wait_for(grid, lambda g: g != first and drawn(g))
        check(second != first and program.poll() is None,
              "%s: \"volgende\" draws the next batch (status %r)" % (what, program.poll()))
        send_close(display, window)
    except subprocess.CalledProcessError as error:
        check(False, "%s: the window is gone (%s; status %r)" % (what, error.cmd, program.poll()))
        return
    try:
        status = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        status = None
    check(status == 0, "%s: closing the window ends the program with status 0 (%r)" % (what, status))


def unusable_managers(bare):
    """Addresses in SESSION_MANAGER whose owner is no session manager: the
    window comes all the same, and works."""
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
    host = socket.gethostname()
    garbage = b"HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n"
    sockets = []
    try:
        cases = []
        for n, (answer, hang_up, said) in enumerate((
                (garbage, True, "a socket that answers nonsense and hangs up"),
                (garbage, False, "a socket that answers nonsense and holds on"))):
            path = os.path.join(tmp.name, "socket%d" % n)
            sockets.append(listen(socket.AF_UNIX, path))
            serve(sockets[-1], answer, hang_up)
            cases.append((said, "local/%s:%s" % (host, path)))
        # A stale address of a session manager now held by another server
        # that takes the connection and stays silent.
        sockets.append(listen(socket.AF_INET, ("127.0.0.1", 0)))
        serve(sockets[-1], b"", False)
        cases.append(("a silent TCP address", "local/%s:@%s,tcp/127.0.0.1:%d" % (
            host, os.path.join(tmp.name, "absent"), sockets[-1].getsockname()[1])))
        for what, address in cases:
            with tempfile.TemporaryFile() as errors:
                program = start(dict(env, SESSION_MANAGER=address), errors)
                try:
                    window = shown_or_ended(screen, program)
                    check(window is not None and program.poll() is None,
                          "%s: the window is shown (status %r)" % (what, program.poll()))
                    if window is not None:
                        usable(what, screen, display, program, window)
                finally:
                    stop(program)
    finally:
        for s in sockets:
            s.close()
        stop(server)


def killed_manager(bare):
    """A real session manager (xsm), killed while the program runs."""
    server, display = start_xvfb()
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    screen = Screen(env)
    # xsm starts what ~/.xsmstartup names with SESSION_MANAGER set: a script
    # that hands the address over. Its authority file is the shared home's.
    told = os.path.join(tmp.name, "address")
    tell = os.path.join(tmp.name, "tell")
    with open(tell, "w") as f:
        f.write('#!/bin/sh\necho "$SESSION_MANAGER" > "%s.new" && mv "%s.new" "%s"\n' % (told, told, told))
    os.chmod(tell, 0o755)
    with open(os.path.join(tmp.name, ".xsmstartup"), "w") as f:
        f.write(tell + "\n")
    manager = subprocess.Popen(["xsm"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        address = wait_for(lambda: open(told).read().strip() if os.path.exists(told) else "", bool)
        check(address != "", "xsm gives its address (%r)" % address)
        program = start(dict(env, SESSION_MANAGER=address), subprocess.DEVNULL)
        window = shown_or_ended(screen, program)
        check(window is not None, "with xsm running, the window is shown (status %r)" % program.poll())
        if window is None:
            return
        # Killed as a crash would: no goodbye to its clients.
        manager.send_signal(signal.SIGKILL)
        manager.wait(timeout=10)
        usable("xsm killed", screen, display, program, window)
    finally:
        stop(program, manager, server)


def few_colours(bare):
    """An 8-bit pseudo-colour screen is refused in one line with status 1; a
    16-bit true-colour one shows the grid and works."""
    server, display = start_xvfb("-screen", "0", "1280x800x8")
    tmp = tempfile.TemporaryDirectory()
    env = dict(bare, DISPLAY=display, XDG_RUNTIME_DIR=tmp.name, HOME=tmp.name)
    try:
        with tempfile.TemporaryFile() as errors:
            program = start(env, errors)
            try:
                window = shown_or_ended(Screen(env), program)
            finally:
                stop(program)
            errors.seek(0)
            lines = errors.read().decode(errors="replace").splitlines()
        first = lines[0] if lines else ""
        check(window is None and program.returncode == 1 and len(lines) == 1 and first.startswith("priemgetallen: ")
              and "DISPLAY=" + display in first and "8 bits" in first and "16 or 24 bits" in first,
              "8 bits: no window, one line and status 1 (%r, %r, %r)" % (window, program.returncode, lines[:3]))
    finally:
        stop(server)

    server, display = start_xvfb("-screen", "0", "1280x800x16")
    env = dict(env, DISPLAY=display)
    screen = Screen(env)
    program = start(env, None)
    try:
        window = shown_or_ended(screen, program)
        check(window is not None, "16 bits: the window is shown (status %r)" % program.poll())
        if window is not None:
            usable("16 bits", screen, display, program, window)
    finally:
        stop(program, server)


def main():
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_IM_MODULE", "SESSION_MANAGER")}
    unusable_managers(bare)
    killed_manager(bare)
    few_colours(bare)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
