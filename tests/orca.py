#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the desktop's own screen reader, Orca, says about the real program,
as its user hears it: speech-dispatcher writes each spoken text to a file.

Everything runs in a session of the test's own: an X server with a window
manager, a D-Bus session bus, the accessibility bus, speech-dispatcher,
Orca with a debug log and its settings in a throwaway home, then the program.

    orca.py PROGRAM          checks what is said in each case
    orca.py PROGRAM --say    only prints what is said in each case

Orca can take several seconds to present an event, the longer on a loaded
machine: each case waits for the words it expects, up to DEADLINE seconds.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from sieve import primes_below
from xdesktop import BOX, HERSTARTEN, VOLGENDE, Checks, Screen, start_openbox, start_xvfb, stop, wait_for, \
    wait_still

SKIPPED = 77  # the test's SKIP_RETURN_CODE: no screen reader to run
DEADLINE = 30
PROGRAM = sys.argv[1]
SAY = sys.argv[2:] == ["--say"]
check = Checks()


def ranges(count):
    """The first `count` batches of 200 primes as a reader hears them, from
    a sieve of the test's own."""
    primes = primes_below(20000)
    return ["%d tot %d" % (primes[200 * b], primes[200 * b + 199]) for b in range(count)]


def words(text):
    """A pattern for `text` standing as whole words and numbers in a line."""
    return r"\b" + re.escape(text) + r"\b"


class Speech:
    """What was spoken: the lines the synthesizer wrote, and as a second
    account the texts Orca's debug log says it sent."""

    def __init__(self, spoken, log):
        self.spoken, self.log = spoken, log

    @staticmethod
    def _read(path):
        try:
            with open(path, errors="replace") as f:
                return f.read().splitlines()
        except OSError:
            return []

    def lines(self):
        return [line.strip() for line in self._read(self.spoken) if line.strip()]

    def orca(self):
        return [line.split("SPEECH OUTPUT:", 1)[1].strip() for line in self._read(self.log)
                if "SPEECH OUTPUT:" in line]

    def mark(self):
        return len(self.lines()), len(self.orca())

    def since(self, mark):
        return self.lines()[mark[0]:]

    def orca_since(self, mark):
        return self.orca()[mark[1]:]


def heard_all(texts):
    """Whether each of `texts` is said, in some line, as whole words."""
    return lambda lines: all(any(re.search(words(t), line) for line in lines) for t in texts)


def start_bus(env):
    """A D-Bus session bus of the test's own; returns it and its address."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        raise SystemExit("dbus-daemon did not start")
    return bus, address


def start_speech(tmp, env):
    """speech-dispatcher with one module, which appends each text it is
    given to a file, and sound going nowhere; returns it and the file."""
    with open(os.path.join(tmp, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    conf = os.path.join(tmp, "speechd")
    os.makedirs(os.path.join(conf, "modules"))
    spoken = os.path.join(tmp, "spoken")
    with open(os.path.join(conf, "speechd.conf"), "w") as f:
        f.write('AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\nAudioOutputMethod "alsa"\n')
    with open(os.path.join(conf, "modules", "file.conf"), "w") as f:
        f.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\\'$DATA\\\' >> %s"\n' % spoken)
        f.write('GenericLanguage "en" "en" "utf-8"\nAddVoice "en" "MALE1" "file"\n')
    socket = os.path.join(tmp, "speechd.sock")
    speech = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-c", "unix_socket", "-S", socket,
                               "-L", tmp, "-P", os.path.join(tmp, "speechd.pid")], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_for(lambda: os.path.exists(socket), bool, seconds=20):
        raise SystemExit("speech-dispatcher made no socket")
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    return speech, spoken


def scheme(home, name):
    """Sets the desktop's colour scheme, as its settings dialog saves it."""
    config = os.path.join(home, "config", "qt6ct")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "qt6ct.conf.new"), "w") as f:
        f.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/%s.conf\ncustom_palette=true\n" % name)
    os.rename(os.path.join(config, "qt6ct.conf.new"), os.path.join(config, "qt6ct.conf"))


def main():
    missing = [tool for tool in ("orca", "speech-dispatcher") if not shutil.which(tool)]
    if missing:
        print("skipped: %s not installed" % " and ".join(missing))
        return SKIPPED
    tmp = tempfile.TemporaryDirectory()
    home = tmp.name
    server, display = start_xvfb()
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS", "SPEECHD_ADDRESS")}
    env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               GSETTINGS_BACKEND="memory", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8",
               QT_QPA_PLATFORMTHEME="qt6ct")
    scheme(home, "airy")
    dbus = wm = atspi = speech = orca = None
    try:
        dbus, env["DBUS_SESSION_BUS_ADDRESS"] = start_bus(env)
        # This script reads the program's box over the same buses.
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=env["DBUS_SESSION_BUS_ADDRESS"], DISPLAY=display)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        wm = start_openbox(env)
        atspi = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        from accessbus import bus_with_registry, find, wait_for_app
        if not bus_with_registry():
            raise SystemExit("the accessibility bus did not start")
        speech, spoken = start_speech(home, env)
        # Orca will not start while another Orca of the same user runs,
        # whatever its session: another test's, or the desktop's own reader.
        # The search it makes for them is limited to this session.
        tools = os.path.join(home, "bin")
        os.makedirs(tools)
        with open(os.path.join(tools, "pgrep"), "w") as f:
            f.write('#!/bin/sh\nfor pid in $(/usr/bin/pgrep "$@"); do\n'
                    '  tr "\\0" "\\n" < /proc/$pid/environ 2>/dev/null |\n'
                    '    grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" && echo $pid\n'
                    'done\nexit 0\n')
        os.chmod(os.path.join(tools, "pgrep"), 0o755)
        env["PATH"] = tools + ":" + env["PATH"]
        log = os.path.join(home, "orca.log")
        orca = subprocess.Popen(["orca", "--debug-file", log, "-u", os.path.join(home, "orcaprefs")], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        said = Speech(spoken, log)
        if not wait_for(said.lines, heard_all(["Screen reader on"]), seconds=DEADLINE):
            raise SystemExit("Orca said nothing within %d s (its log: %r)" % (DEADLINE, said.orca()))
        return cases(env, said, orca, find, wait_for_app)
    finally:
        stop(orca, speech, atspi, wm, dbus, server)
        if check.failures and os.path.exists(os.path.join(home, "orca.log")):
            kept = os.path.abspath("orca-debug-%d.log" % os.getpid())
            shutil.copy(os.path.join(home, "orca.log"), kept)
            print("Orca's debug log is kept in %s" % kept)


def cases(env, said, orca, find, wait_for_app):
    screen = Screen(env)
    first, second, third = ranges(3)
    program = None

    def case(name, act, expect, seconds=DEADLINE):
        """Does `act` and waits until each text of `expect` is in a line
        spoken since; whether it was."""
        mark = said.mark()
        began = time.monotonic()
        act()
        lines = wait_for(lambda: said.since(mark), heard_all(expect), seconds=seconds)
        if SAY:
            lines = wait_still(lambda: said.since(mark), lambda _: True, still=3, seconds=15)
            print("%-22s %r" % (name + ":", lines), flush=True)
            return True
        ok = heard_all(expect)(lines)
        check(ok, "%s: Orca says %s within %.0f s (said %r)"
              % (name, " and ".join(repr(p) for p in expect), time.monotonic() - began, lines))
        if not ok:
            print("Orca's log says it said, from the start: %r" % said.orca())
        return ok

    def start():
        nonlocal program
        program = subprocess.Popen([PROGRAM], env=env)

    try:
        # The program's start, and Orca's first look at it, take the longest.
        if not case("at start", start, ["200 priemgetallen frame", first], seconds=2 * DEADLINE):
            return check.summary()
        window = screen.main_window()
        left, top, _, _ = screen.client_geometry(window)
        app = wait_for_app("priemgetallen")
        boxes = list(find(app, "text")) if app else []
        check(len(boxes) == 1, "the program and its number box are on the accessibility bus")
        if not boxes:
            return check.summary()
        box = boxes[0]

        def windows():
            return len(screen.shown(program.pid))

        def key(name):
            return lambda: screen.run("xdotool", "key", name)

        def click(point):
            return lambda: screen.click(left, top, point)

        def face():
            return screen.shot()(left + 10, top + 300)

        def repaint():
            """The desktop's colour scheme changed: the whole window, the
            grid with it, is painted anew, the same batch in it."""
            before = face()
            scheme(env["HOME"], "darker")
            after = wait_for(face, lambda f: f != before, seconds=DEADLINE)
            if not SAY:
                check(after != before, "the window is painted anew in the new scheme (%r, %r)" % (before, after))

        def too_big():
            """The box given a number past the last start, volgende clicked."""
            click(BOX)()
            screen.run("xdotool", "key", "End", "shift+Home")
            screen.run("xdotool", "type", "--delay", "50", "999999999")
            # The program takes the number when a key is released, and Orca
            # holds each key for a while: Home moves the caret once all the
            # keys before it are done with.
            screen.run("xdotool", "key", "Home")
            typed = wait_for(lambda: (box.queryText().getText(0, -1), box.queryText().caretOffset),
                             lambda t: t == ("999999999", 0), seconds=DEADLINE)
            if not SAY:
                check(typed == ("999999999", 0), "the box reads the number typed, the caret at its start %r"
                      % (typed,))
            click(VOLGENDE)()

        steps = [
            ("a click on volgende", click(VOLGENDE), [second]),
            ("space on volgende", key("space"), [third]),
            ("the same batch painted anew", repaint, []),
            ("the message", too_big, ["number too big"]),
            ("Return closes it", key("Return"), ["200 priemgetallen frame"]),
            ("herstarten", click(HERSTARTEN), [first]),
            # Said after all that came before it: what the batches said is complete.
            ("volgende again", click(VOLGENDE), [second]),
        ]

        def told(mark=(0, 0)):
            """The ranges said since `mark`."""
            return [line for line in said.since(mark) if re.search(r"\d tot \d", line)]

        for name, act, expect in steps:
            if name == "the same batch painted anew":
                painted = said.mark()
            if not case(name, act, expect):
                break
            if name == "herstarten" and not SAY:
                since = told(painted)
                check(since and re.search(words(first), since[0]),
                      "painting the batch anew said no range before herstarten's %r" % since)
            if name == "the message" and not SAY:
                check(wait_for(windows, lambda n: n == 2) == 2, "the message is open")
            if name == "Return closes it" and not SAY:
                check(wait_for(windows, lambda n: n == 1) == 1, "the message is closed")
        else:
            if not SAY:
                ranges_said = told()
                expected = [first, second, third, first, second]
                check(len(ranges_said) == len(expected)
                      and all(re.search(words(r), line) for r, line in zip(expected, ranges_said)),
                      "each batch is said once, in order; painting it anew and the message say none %r"
                      % ranges_said)
        if SAY:
            return 0
        check(orca.poll() is None, "Orca is still running")
        return check.summary()
    finally:
        stop(program)


if __name__ == "__main__":
    sys.exit(main())
