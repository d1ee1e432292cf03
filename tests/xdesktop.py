# SPDX-License-Identifier: MIT
"""What the tests of the real program share: an X server of their own and
waiting by polling."""
import os
import subprocess
import time


def wait_for(probe, ok, seconds=10):
    """Probes until ok(result) holds or time runs out; returns the last result."""
    end = time.time() + seconds
    while True:
        result = probe()
        if ok(result) or time.time() > end:
            return result
        time.sleep(0.1)


def start_xvfb():
    """Starts Xvfb on a free display; returns the process and the display name."""
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()
