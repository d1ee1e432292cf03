#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built Windows files as Windows, its installer and deployment tools
read them, with tools of their own rather than the build's:

- the exe's header (objdump -p): terminal-server aware, DEP, ASLR and
  high-entropy addresses; no debug information in it, a debug link to the
  symbols kept apart;
- the exe's icon (wrestool, icotool): every size there, 32 bits, the same
  pixels as the PNG it was made from, and the 256-px one stored as the 8-bit
  RGBA PNG its entry announces;
- the MSI's tables (msiinfo): the exe's version and language in the File
  table, as in the exe's own version resource; one language for product,
  package and summary, with x64; what Add/Remove Programs lists; registry
  key paths that follow a per-user install; the ProductCode a name-based
  UUID of the UpgradeCode and the version.

Usage: builtfiles.py EXE MSI ICONS VERSION UPGRADE-CODE OBJDUMP HELP-URL CONTACT
ICONS holds hicolor/SIZExSIZE/apps/icon.png. Exit status 77 (skipped) where
icoutils is missing and nothing else failed."""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid

sys.dont_write_bytecode = True  # nothing of the run left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xdesktop import Checks  # noqa: E402

EXE, MSI, ICONS, VERSION, UPGRADE_CODE, OBJDUMP, HELP_URL, CONTACT = sys.argv[1:9]
SIZES = (16, 24, 32, 48, 64, 128, 256)
LANGUAGE = "1043"
check = Checks()


def run(*args, binary=False):
    out = subprocess.run(args, check=True, capture_output=True, timeout=60).stdout
    return out if binary else out.decode(errors="replace").replace("\r", "")


def header():
    out = run(OBJDUMP, "-p", EXE)
    value = re.search(r"^DllCharacteristics\s+([0-9a-fA-F]+)", out, re.M)
    flags = int(value.group(1), 16) if value else 0
    for name, bit in (("TERMINAL_SERVICE_AWARE", 0x8000), ("NX_COMPAT (DEP)", 0x0100),
                      ("DYNAMIC_BASE (ASLR)", 0x0040), ("HIGH_ENTROPY_VA", 0x0020)):
        check(flags & bit, "the exe's DllCharacteristics (%#06x) has %s" % (flags, name))
    sections = run(OBJDUMP, "-h", EXE)
    debug = sorted(set(re.findall(r"\s(\.debug_\w+)", sections)))
    check(not debug, "the exe carries no debug information %s (%d bytes)" % (debug, os.path.getsize(EXE)))
    check(".gnu_debuglink" in sections, "the exe links to its symbols kept apart")
    symbols = EXE + ".debug"
    check(os.path.isfile(symbols) and ".debug_info" in run(OBJDUMP, "-h", symbols),
          "the symbols kept apart, %s, hold the debug information" % os.path.basename(symbols))


def rgba(path):
    """A picture's pixels as RGBA bytes, read by ImageMagick."""
    return run("convert", path, "-depth", "8", "rgba:-", binary=True)


def png_kind(data):
    """A PNG's bit depth and colour type from its header; None for no PNG."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n") or data[12:16] != b"IHDR":
        return None
    return data[24], data[25]


def icon(tmp):
    if not shutil.which("wrestool") or not shutil.which("icotool"):
        print("SKIP the icon: wrestool and icotool (icoutils) are needed")
        return False
    ico = os.path.join(tmp, "icon.ico")
    with open(ico, "wb") as f:
        f.write(run("wrestool", "-x", "-t", "14", "-n", "1", EXE, binary=True))
    entries = [dict(re.findall(r"--([\w-]+)=(\d+)", line)) for line in run("icotool", "-l", ico).splitlines()]
    sizes = sorted(int(e["width"]) for e in entries)
    check(sizes == list(SIZES), "the exe's icon 1 holds the sizes %s" % sizes)
    check(all(e["bit-depth"] == "32" and e["width"] == e["height"] for e in entries),
          "every image of the icon is square and says 32 bits: %s" % [(e["width"], e["bit-depth"]) for e in entries])
    # The images as the exe stores them, one icon resource each.
    stored = {}
    for line in run("wrestool", "-l", "-t", "3", EXE).splitlines():
        name = re.search(r"--name=(\d+)", line)
        if name:
            data = run("wrestool", "-x", "-R", "-t", "3", "-n", name.group(1), EXE, binary=True)
            width = png_kind(data) and struct.unpack(">I", data[16:20])[0] or struct.unpack("<i", data[4:8])[0]
            stored[width] = data
    kind = png_kind(stored.get(256, b""))
    check(kind == (8, 6), "the 256-px image is stored as a PNG of 8-bit RGBA samples (depth, colour type %s)"
          % (kind,))
    for size in SIZES[:-1]:
        data = stored.get(size, b"")
        bits = struct.unpack("<H", data[14:16])[0] if len(data) >= 16 and not png_kind(data) else None
        check(bits == 32, "the %d-px image is stored as a 32-bit bitmap (%s bits)" % (size, bits))
    out = os.path.join(tmp, "images")
    os.mkdir(out)
    run("icotool", "-x", "-o", out, ico)
    for name in sorted(os.listdir(out)):
        size = int(re.search(r"_(\d+)x\d+x\d+\.png$", name).group(1))
        source = os.path.join(ICONS, "hicolor", "%dx%d" % (size, size), "apps", "icon.png")
        check(rgba(os.path.join(out, name)) == rgba(source),
              "the %d-px image read back has the pixels of %s" % (size, os.path.relpath(source, ICONS)))
    return True


def table(name):
    rows = run("msiinfo", "export", MSI, name).splitlines()[3:]
    return [row.split("\t") for row in rows]


def file_version():
    """The exe's file version from its own version resource (VS_FIXEDFILEINFO)."""
    data = run("wrestool", "-x", "-R", "-t", "16", EXE, binary=True) if shutil.which("wrestool") else b""
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    ms, ls = struct.unpack("<II", data[at + 8:at + 16])
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def package():
    properties = dict(row[:2] for row in table("Property"))
    files = {row[0]: row for row in table("File")}
    exe = files.get("priemgetallen.exe", [""] * 8)
    version = file_version()
    expected = version or ".".join((VERSION.split(".") + ["0"] * 4)[:4])
    check(exe[4] == expected, "the File table has the exe's version %r (its version resource: %r)"
          % (exe[4], version))
    check(exe[5] == LANGUAGE, "the File table has the exe's language %r" % exe[5])
    summary = dict(line.split(": ", 1) for line in run("msiinfo", "suminfo", MSI).splitlines() if ": " in line)
    check(summary.get("Template") == "x64;" + LANGUAGE and properties.get("ProductLanguage") == LANGUAGE,
          "one language: the summary's template %r, the product's %r"
          % (summary.get("Template"), properties.get("ProductLanguage")))
    for name, value in (("ARPHELPLINK", HELP_URL), ("ARPCONTACT", CONTACT), ("ARPNOMODIFY", "1")):
        check(properties.get(name) == value, "the package sets %s to %r (%r)" % (name, value, properties.get(name)))
    # ARPINSTALLLOCATION: set to the folder once the folders are resolved,
    # before the product is registered with it.
    actions = {row[0]: row for row in table("CustomAction")}
    sequence = {row[0]: int(row[2]) for row in table("InstallExecuteSequence")}
    setting = [a for a, row in actions.items() if row[2] == "ARPINSTALLLOCATION" and row[3] == "[INSTALLDIR]"
               and int(row[1]) & 0x3F == 51 and not int(row[1]) & 0x400]
    check(setting and sequence["CostFinalize"] < sequence.get(setting[0], 0) < sequence["RegisterProduct"],
          "ARPINSTALLLOCATION is set to [INSTALLDIR] between CostFinalize and RegisterProduct: %s"
          % [(a, actions[a][1], sequence.get(a)) for a in setting])
    # A per-user install writes no HKLM: every registry value is HKMU (-1).
    roots = sorted(set(row[1] for row in table("Registry")))
    check(roots == ["-1"], "the registry values follow the install's scope (HKMU, -1): roots %s" % roots)
    code = "{%s}" % str(uuid.uuid5(uuid.UUID(UPGRADE_CODE), "priemgetallen " + VERSION)).upper()
    check(properties.get("ProductCode") == code and properties.get("UpgradeCode") == "{%s}" % UPGRADE_CODE.upper(),
          "the ProductCode %s is the name-based UUID of the UpgradeCode and version %s: %s"
          % (properties.get("ProductCode"), VERSION, code))


def main():
    header()
    with tempfile.TemporaryDirectory() as tmp:
        icons = icon(tmp)
    package()
    status = check.summary()
    return status if status or icons else 77


if __name__ == "__main__":
    sys.exit(main())
