# SPDX-License-Identifier: MIT
"""Writes into an MSI built by wixl what wixl leaves out.

Usage: finish_msi.py MSI FILE-ID VERSION LANGUAGE

- The File table's Version and Language of FILE-ID, the exe: Windows
  Installer's file-versioning rules decide by them whether a repair or an
  upgrade replaces the file on disk.
- The root of the registry values keyed HKMU in the .wxs: wixl writes 4,
  which names no root, where Windows Installer's "HKLM per machine, HKCU per
  user" is -1.
- The summary's template, "x64;LANGUAGE": wixl writes 1033 there whatever
  the package's language, and deployment tools read the platform and the
  language from it.
The package code and the other summary fields stay as wixl wrote them.
"""
import subprocess
import sys


def summary(msi):
    out = subprocess.run(["msiinfo", "suminfo", msi], check=True, capture_output=True, text=True).stdout
    return dict(line.split(": ", 1) for line in out.splitlines() if ": " in line)


def main(msi, file_id, version, language):
    subprocess.run(["msibuild", msi, "-q",
                    "UPDATE `File` SET `Version` = '%s', `Language` = '%s' WHERE `File` = '%s'"
                    % (version, language, file_id)], check=True)
    subprocess.run(["msibuild", msi, "-q", "UPDATE `Registry` SET `Root` = -1 WHERE `Root` = 4"], check=True)
    info = summary(msi)
    subprocess.run(["msibuild", msi, "-s", info["Subject"], info["Author"], "x64;%s" % language,
                    info["Revision number (UUID)"]], check=True)
    after = summary(msi)
    if after.get("Template") != "x64;%s" % language or after.get("Subject") != info["Subject"]:
        sys.exit("finish_msi.py: the summary of %s reads %r" % (msi, after))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: finish_msi.py MSI FILE-ID VERSION LANGUAGE")
    main(*sys.argv[1:])
