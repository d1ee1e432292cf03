#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run.sh PREFIX PROGRAM [ARGUMENTS...]: runs a Windows program in the test
# run's Wine prefix (CMake's emulator for the cross-built tests), its output
# with Unix line ends and its exit status passed on.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="$1"
shift
. "$here/env.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "no Wine prefix at $WINEPREFIX: run the wineprefix test first" >&2
  exit 1
fi
# Through a file: a Wine service that the program starts (the desktop
# process, say) lives on with the test run's server and would hold a pipe
# open to the end of the run.
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$WINE64" "$@" >"$out" 2>&1
status=$?
tr -d '\r' <"$out"
exit "$status"
