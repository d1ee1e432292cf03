#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The installer as an administrator uses it, under Wine, in a private
prefix: version OLD installed, then NEW over it (a major upgrade: one
uninstall entry, one exe), OLD over NEW refused, a repair bringing back a
deleted exe, what Add/Remove Programs lists (a screenshot of Wine's
uninstaller with the program installed), removal, and a per-user install
(ALLUSERS=2 MSIINSTALLPERUSER=1) that writes nothing under HKLM.

Usage: upgrade.py OLD.msi OLD-VERSION NEW.msi NEW-VERSION EXE PREFIX [SCREENSHOT]"""
import filecmp
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing of the run left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from winedesktop import WineDesktop  # noqa: E402
from xdesktop import Checks, wait_for, wait_still  # noqa: E402

OLD, OLD_VERSION, NEW, NEW_VERSION, EXE, PREFIX = sys.argv[1:7]
SHOT = sys.argv[7] if len(sys.argv) > 7 else None
UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
check = Checks()


def winpath(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def product_code(msi):
    out = subprocess.run(["msiinfo", "export", msi, "Property"], check=True, capture_output=True,
                         text=True).stdout
    return next(line.split("\t")[1].strip() for line in out.splitlines() if line.startswith("ProductCode\t"))


class Machine:
    def __init__(self, desktop):
        self.desktop = desktop
        self.drive = os.path.join(desktop.prefix, "drive_c")

    def msiexec(self, *args):
        status, out = self.desktop.wine("msiexec", *args, "/qn", timeout=120)
        return status

    def entries(self, root="HKLM"):
        """The uninstall entries named priemgetallen: {key: values}."""
        _, out = self.desktop.wine("reg", "query", root + "\\" + UNINSTALL, "/s")
        entries, key = {}, None
        for line in out.splitlines():
            if line.startswith("HKEY_"):
                key = line.rsplit("\\", 1)[-1]
                entries[key] = {}
            elif key and line.strip():
                parts = line.split(None, 2)
                if len(parts) == 3:
                    entries[key][parts[0]] = parts[2]
        return {k: v for k, v in entries.items() if v.get("DisplayName") == "priemgetallen"}

    def exes(self):
        """Every priemgetallen.exe on drive C:."""
        found = []
        for folder, _, files in os.walk(self.drive):
            found += [os.path.join(folder, f) for f in files if f.lower() == "priemgetallen.exe"]
        return found

    def value_exists(self, key, name):
        status, _ = self.desktop.wine("reg", "query", key, "/v", name)
        return status == 0


def machine_wide(m, old_code, new_code):
    installed = os.path.join(m.drive, "Program Files", "priemgetallen", "priemgetallen.exe")
    check(m.msiexec("/i", winpath(OLD)) == 0, "%s installed" % OLD_VERSION)
    entries = m.entries()
    check(list(entries) == [old_code] and entries[old_code].get("DisplayVersion") == OLD_VERSION,
          "one uninstall entry, %s's: %s" % (OLD_VERSION, {k: v.get("DisplayVersion") for k, v in entries.items()}))

    check(m.msiexec("/i", winpath(NEW)) == 0, "%s installed over %s" % (NEW_VERSION, OLD_VERSION))
    entries = m.entries()
    check(list(entries) == [new_code] and entries[new_code].get("DisplayVersion") == NEW_VERSION,
          "the upgrade leaves one uninstall entry, %s's: %s"
          % (NEW_VERSION, {k: v.get("DisplayVersion") for k, v in entries.items()}))
    check(m.exes() == [installed] and filecmp.cmp(installed, EXE, shallow=False),
          "one exe, the program's: %s" % m.exes())
    values = entries.get(new_code, {})
    for name, expected in (("InstallLocation", "C:\\Program Files\\priemgetallen\\"), ("NoModify", "0x1")):
        check(values.get(name) == expected, "the entry's %s is %r (%r)" % (name, expected, values.get(name)))
    for name in ("HelpLink", "Contact", "URLInfoAbout"):
        check(values.get(name), "the entry lists %s: %r" % (name, values.get(name)))

    check(m.msiexec("/i", winpath(OLD)) != 0, "%s over %s is refused" % (OLD_VERSION, NEW_VERSION))
    entries = m.entries()
    check(list(entries) == [new_code] and m.exes() == [installed],
          "after the refusal, %s is installed as it was: %s" % (NEW_VERSION, list(entries)))

    os.unlink(installed)
    check(m.msiexec("/i", winpath(NEW), "REINSTALL=ALL", "REINSTALLMODE=vamus") == 0, "a repair runs")
    check(os.path.isfile(installed) and filecmp.cmp(installed, EXE, shallow=False),
          "the repair puts the deleted exe back")

    if SHOT:
        uninstaller = m.desktop.start("uninstaller")

        def listed():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=m.desktop.env,
                                 capture_output=True, text=True, timeout=20).stdout.split()
            names = [subprocess.run(["xdotool", "getwindowname", w], env=m.desktop.env, capture_output=True,
                                    text=True, timeout=20).stdout.strip() for w in out]
            return [n for n in names if n]
        names = wait_for(listed, bool, seconds=30)
        check(names, "Wine's Add/Remove Programs opens: %s" % names)
        # The list fills once the window is up: shown when it stops changing.
        wait_still(lambda: m.desktop.screen.shot().pixels, lambda p: True, still=1.0, seconds=15)
        m.desktop.screen.shot(SHOT)
        uninstaller.terminate()
        uninstaller.wait(timeout=20)

    check(m.msiexec("/x", new_code) == 0, "removed")
    check(not m.entries() and not m.exes(), "nothing left: %s %s" % (list(m.entries()), m.exes()))
    check(not m.value_exists("HKLM\\Software\\priemgetallen", "StartMenuShortcut"),
          "the Start menu's registry value is gone")


def per_user(m, new_code):
    """Per user, the Start menu's registry value (the key path of its
    component, HKMU) goes under HKCU, which a user without administrator
    rights can write, and nothing under HKLM. Windows 7 and later install
    per user with ALLUSERS=2 MSIINSTALLPERUSER=1; Wine's installer takes
    ALLUSERS=2 for per machine whatever MSIINSTALLPERUSER says (it treats
    every user as an administrator), and installs per user with ALLUSERS
    empty: both are run, and each is checked for the scope it got."""
    for properties in (("ALLUSERS=2", "MSIINSTALLPERUSER=1"), ("ALLUSERS=",)):
        what = " ".join(properties)
        status = m.msiexec("/i", winpath(NEW), *properties)
        check(status == 0, "%s: installed (%d)" % (what, status))
        user = m.value_exists("HKCU\\Software\\priemgetallen", "StartMenuShortcut")
        system = m.value_exists("HKLM\\Software\\priemgetallen", "StartMenuShortcut")
        print("%s: installed %s, the exe at %s" % (what, "per user" if user else "per machine", m.exes()))
        check(user != system, "%s: the Start menu's registry value in one place: HKCU %s, HKLM %s"
              % (what, user, system))
        check(properties[0] == "ALLUSERS=2" or (user and not system),
              "%s: per user, the value under HKCU, nothing under HKLM" % what)
        check(len(m.exes()) == 1 and filecmp.cmp(m.exes()[0], EXE, shallow=False), "%s: one exe, the program's" % what)
        check(m.msiexec("/x", new_code, *properties) == 0, "%s: removed" % what)
        check(not m.exes() and not m.value_exists("HKCU\\Software\\priemgetallen", "StartMenuShortcut")
              and not m.value_exists("HKLM\\Software\\priemgetallen", "StartMenuShortcut"),
              "%s: nothing left: %s" % (what, m.exes()))


def main():
    old_code, new_code = product_code(OLD), product_code(NEW)
    check(old_code != new_code, "each version has a ProductCode of its own: %s, %s" % (old_code, new_code))
    with WineDesktop(PREFIX, screen="1280x1024x24") as desktop:
        m = Machine(desktop)
        machine_wide(m, old_code, new_code)
        per_user(m, new_code)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
