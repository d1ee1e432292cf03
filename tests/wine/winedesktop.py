# SPDX-License-Identifier: MIT
"""The Windows program under Wine on an X server of the test's own.

Wine's desktop (the explorer process that every window of a prefix shares)
takes the display and its size from the first program that needs it, and
the test run's server keeps it alive: a window test on another X server
would be told of a screen that is not the one it is on. So each window test
runs on a private prefix, linked file by file to the run's (no copying), with
a Wine server of its own that it stops at the end."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xdesktop import Screen, start_openbox, start_xvfb, stop, wait_for  # noqa: E402

WINE64 = shutil.which("wine64") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"


def link_tree(source, target):
    """Hard-links every file of `source` under `target`, skipping files that
    vanish while it runs."""
    for folder, folders, files in os.walk(source):
        here = os.path.join(target, os.path.relpath(folder, source))
        os.makedirs(here, exist_ok=True)
        # Links to folders (dosdevices' drives) are kept as links.
        linked = [name for name in folders if os.path.islink(os.path.join(folder, name))]
        folders[:] = [name for name in folders if name not in linked]
        for name in linked + files:
            path = os.path.join(folder, name)
            try:
                if os.path.islink(path):
                    os.symlink(os.readlink(path), os.path.join(here, name))
                else:
                    os.link(path, os.path.join(here, name))
            except FileNotFoundError:
                pass


class WineDesktop:
    """An Xvfb with openbox (without a window manager Wine loses the
    keyboard to a message box) and a private prefix; `registry` holds
    (key, name, type, data) values to set before anything starts."""

    def __init__(self, base_prefix, registry=(), screen="1280x800x24", path=()):
        if not os.path.isfile(os.path.join(base_prefix, "system.reg")):
            raise SystemExit("no Wine prefix at %s: run the wineprefix test first" % base_prefix)
        self.tmp = tempfile.TemporaryDirectory(prefix="winedesktop-")
        self.prefix = os.path.join(self.tmp.name, "prefix")
        # Hard links: programs here replace files rather than write into
        # them (the registry is saved by renaming), so the run's prefix is
        # left as it was.
        # The run's server may save a hive (a temporary file, then renamed)
        # while the tree is linked: a file gone by then is not needed.
        link_tree(base_prefix, self.prefix)
        for hive in ("system.reg", "user.reg", "userdef.reg"):
            target = os.path.join(self.prefix, hive)
            os.unlink(target)
            shutil.copy2(os.path.join(base_prefix, hive), target)
        self.server, self.display = start_xvfb("-screen", "0", screen) if screen != "1280x800x24" \
            else start_xvfb()
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d",
                        HOME=self.tmp.name, XDG_RUNTIME_DIR=self.tmp.name,
                        PATH=os.pathsep.join(list(path) + [os.environ.get("PATH", "")]))
        self.env.pop("WAYLAND_DISPLAY", None)
        # The run's server writes its registry to disk in its own time: the
        # settings every test relies on (the faces standing in for the
        # window's) are applied here again rather than trusted to be there.
        settings = os.path.join(base_prefix, "priemgetallen.reg")
        if os.path.isfile(settings):
            self.wine("reg", "import", "Z:" + settings.replace("/", "\\"))
        for key, name, kind, data in registry:
            self.wine("reg", "add", key, "/v", name, "/t", kind, "/d", str(data), "/f")
        self.manager = start_openbox(self.env)
        self.screen = Screen(self.env)
        self.programs = []

    def wine(self, *args, timeout=60):
        """Runs a Windows command to its end; its output without \\r."""
        result = subprocess.run([WINE64, *args], env=self.env, capture_output=True, timeout=timeout)
        return result.returncode, result.stdout.decode(errors="replace").replace("\r", "")

    def start(self, exe, *args):
        program = subprocess.Popen([WINE64, exe, *args], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.programs.append(program)
        return program

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, capture_output=True, timeout=30)
        subprocess.run([WINESERVER, "-w"], env=self.env, capture_output=True, timeout=30)
        stop(*self.programs, self.manager, self.server)
        self.tmp.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.close()


__all__ = ["WineDesktop", "wait_for"]
