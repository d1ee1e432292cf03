#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the program into a throwaway prefix and packs it as a .deb into a
# throwaway folder; validates what a desktop reads and starts what was
# installed. Usage: install.sh PROGRAM BUILD_DIR (PROGRAM: the program built)
set -euo pipefail
program=$1
build=$2
tests=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if "$@"; then echo "ok   $*"; else echo "FAIL $*"; fail=1; fi; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
id=$(basename "$tmp"/prefix/share/applications/*.desktop .desktop)
check test -x "$tmp/prefix/bin/priemgetallen"
check cmp -s "$program" "$tmp/prefix/bin/priemgetallen"
check desktop-file-validate "$tmp/prefix/share/applications/$id.desktop"
check appstreamcli validate --no-net --pedantic "$tmp/prefix/share/metainfo/$id.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
  check test "$(identify -format '%wx%h' "$tmp/prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")" = "${size}x${size}"
done
check python3 -c 'import sys, xml.etree.ElementTree as t; sys.exit(t.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' \
  "$tmp/prefix/share/icons/hicolor/scalable/apps/$id.svg"

# The package, built as `make package` builds it.
(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/deb" >/dev/null)
deb=$(ls "$tmp"/deb/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation qt6-translations-l10n; do
  check grep -q "$package" <<<"$depends"
done
check grep -q qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends)"
dpkg-deb -x "$deb" "$tmp/root"
check test -f "$tmp/root/usr/share/applications/$id.desktop"
check test -f "$tmp/root/usr/share/metainfo/$id.metainfo.xml"

check test -f "$tmp/root/usr/share/doc/priemgetallen/copyright"
check test -f "$tmp/root/usr/share/doc/priemgetallen/changelog.gz"
check test "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)"

# Debian's own checks: no error and no warning (infos may stay).
lintian --pedantic "$deb" >"$tmp/lintian" 2>/dev/null || true
cat "$tmp/lintian"
check test -z "$(grep -E '^[EW]:' "$tmp/lintian")"

# The catalogue that software centres read, composed from the package as a
# distribution composes it (without the network, which the screenshot's
# address would need): no error or warning, and the icon at 64 and 128.
appstreamcli compose --no-net --origin=priemgetallen --result-root="$tmp/catalogue" \
  --hints-dir="$tmp/hints" "$tmp/root" >/dev/null
severe() {
  # The hints file lists each tag's severity, then the tags raised.
  python3 - "$1" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
severity = dict(re.findall(r"- Tag: (\S+)\n  Severity: (\S+)", text))
raised = re.findall(r"- tag: (\S+)", text)
print(" ".join(t for t in raised if severity.get(t) in ("error", "warning")))
PY
}
check test -z "$(severe "$tmp"/hints/priemgetallen.hints.yaml)"
for size in 64 128; do
  check test -f "$tmp/catalogue/usr/share/swcatalog/icons/priemgetallen/${size}x${size}/$id.png"
done

# The manual pages: found by their names, and rendered without a warning.
for page in man1/priemgetallen.1.gz nl/man1/priemgetallen.1.gz; do
  check lexgrog "$tmp/root/usr/share/man/$page"
  check test -z "$(MANWIDTH=80 LANG=C.UTF-8 man --warnings -l "$tmp/root/usr/share/man/$page" 2>&1 >/dev/null)"
  check test -n "$(MANWIDTH=80 LANG=C.UTF-8 man -l "$tmp/root/usr/share/man/$page" 2>/dev/null | grep -E 'DISPLAY')"
done

# What was unpacked starts and shows its window, on an X server of its own,
# and is still running once it is shown.
shows() {
  python3 - "$tests" "$1" "$tmp" <<'PY'
import os, subprocess, sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from xdesktop import start_xvfb, stop, wait_for
program, runtime = sys.argv[2:]
server, display = start_xvfb()
env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
env.pop("WAYLAND_DISPLAY", None)
app = subprocess.Popen([program], env=env)
def shown():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)], env=env,
                          capture_output=True, timeout=10).stdout.split()
try:
    ok = bool(wait_for(shown, lambda w: w or app.poll() is not None, seconds=20)) and app.poll() is None
finally:
    stop(app, server)
sys.exit(0 if ok else 1)
PY
}
check shows "$tmp/root/usr/bin/priemgetallen"
exit $fail
