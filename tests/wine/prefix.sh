#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prefix.sh start PREFIX: makes the Wine prefix if it is missing, starts a
#   server that stays for the whole test run, and (re)applies the registry
#   settings the tests rely on, so a prefix left by an earlier run serves too.
# prefix.sh stop PREFIX: stops that server.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
action="$1"
export WINEPREFIX="$2"
. "$here/env.sh"

case "$action" in
start)
  mkdir -p "$WINEPREFIX"
  # A server left by an interrupted run of this prefix would not be ours to
  # configure: replace it.
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  # Wine's own services outlive the commands that start them and keep their
  # output: to a file, never to CTest's pipe, which would then stay open.
  log="$WINEPREFIX/prefix.log"
  : >"$log"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "making $WINEPREFIX"
    DISPLAY= "$WINE64" wineboot -i >>"$log" 2>&1 || { tr -d '\r' <"$log"; exit 1; }
    # The registry reaches its files when the server ends: only then is the
    # prefix whole on disk.
    "$WINESERVER" -w
  fi
  # Persistent: programs come and go without the server starting each time.
  # It goes to the background once it listens; its output must not hold
  # CTest's pipe open.
  setsid "$WINESERVER" -p </dev/null >/dev/null 2>&1
  # Wine has none of these faces: the metric-compatible ones stand in, so
  # text measures as on Linux.
  reg="$WINEPREFIX/priemgetallen.reg"
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"
"Arial"="Liberation Sans"
"MS Sans Serif"="Liberation Sans"

[HKEY_CURRENT_USER\Software\Wine\DllOverrides]
"mscoree"=""
"mshtml"=""
"winemenubuilder.exe"=""
REG
  DISPLAY= "$WINE64" reg import "Z:${reg//\//\\}" >>"$log" 2>&1 || { tr -d '\r' <"$log"; exit 1; }
  DISPLAY= "$WINE64" reg query 'HKCU\Software\Wine\Fonts\Replacements' >>"$log" 2>&1
  tr -d '\r' <"$log"
  grep -q 'Courier New.*Liberation Mono' "$log"
  ;;
stop)
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  ;;
*)
  echo "usage: $0 start|stop PREFIX" >&2
  exit 2
  ;;
esac
