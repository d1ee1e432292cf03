#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""ondesktop.py PREFIX PROGRAM [ARGUMENTS...]: runs a Windows program that
makes windows to its end, on an X server and Wine desktop of its own (see
winedesktop.py), with its output and exit status passed on."""
import subprocess
import sys

from winedesktop import WINE64, WineDesktop


def main():
    prefix, program = sys.argv[1], sys.argv[2:]
    with WineDesktop(prefix) as desktop:
        result = subprocess.run([WINE64, *program], env=desktop.env, capture_output=True)
    sys.stdout.write(result.stdout.decode(errors="replace").replace("\r", ""))
    sys.stderr.write(result.stderr.decode(errors="replace").replace("\r", ""))
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
