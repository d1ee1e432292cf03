# SPDX-License-Identifier: MIT
# What every Wine program of a test run shares; sourced with the prefix in
# WINEPREFIX. Debian keeps the 64-bit loader out of PATH.
export WINEARCH=win64
export WINEDEBUG="${PRIEM_WINEDEBUG:--all}"
# No prompts to install .NET or a browser engine, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
if command -v wine64 >/dev/null 2>&1; then
  WINE64="$(command -v wine64)"
else
  WINE64=/usr/lib/wine/wine64
fi
export WINELOADER="$WINE64"
WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"
