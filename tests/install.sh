#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the program into a throwaway prefix and packs it as a .deb into a
# throwaway folder; validates what a desktop reads and starts what was
# installed. Usage: install.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if "$@"; then echo "ok   $*"; else echo "FAIL $*"; fail=1; fi; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
id=$(basename "$tmp"/prefix/share/applications/*.desktop .desktop)
check test -x "$tmp/prefix/bin/priemgetallen"
check desktop-file-validate "$tmp/prefix/share/applications/$id.desktop"
check appstreamcli validate --no-net --pedantic "$tmp/prefix/share/metainfo/$id.metainfo.xml"
check test "$(identify -format '%wx%h' "$tmp/prefix/share/icons/hicolor/32x32/apps/$id.png")" = 32x32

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

# What was unpacked starts, shows its window and keeps running.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp" "$tmp/root/usr/bin/priemgetallen" &
pid=$!
sleep 2
check kill -0 "$pid"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
exit $fail
