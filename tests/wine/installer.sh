#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installer.sh MSI EXE LICENCE URL WINDRES VERSION: installs the package silently in
# the test run's Wine prefix (WINEPREFIX), checks what it put where, starts
# the installed program under an X server of its own and closes it, then
# removes the package and checks that nothing of it is left.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
msi=$1 exe=$2 licence=$3 url=$4 windres=$5 version=$6
. "$here/env.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "no Wine prefix at $WINEPREFIX: run the wineprefix test first" >&2
  exit 1
fi
export DISPLAY=
fail=0
check() { if "$@"; then echo "ok   $*"; else echo "FAIL $*"; fail=1; fi; }
win() { "$WINE64" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
# Runs "$@" until it succeeds or SECONDS seconds have passed.
within() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

tmp=$(mktemp -d)
pids=()
product=$(msiinfo export "$msi" Property | awk -F '\t' '$1 == "ProductCode" { print $2 }' | tr -d '\r')
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
installed=0
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ "$installed" = 0 ] || win msiexec /x "$product" /qn >/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# What an interrupted earlier run left installed would hide a fault here.
leftovers=$(win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s |
  awk '/^HKEY_/ { key = $0 } /DisplayName/ && $NF == "priemgetallen" { n = split(key, p, "\\"); print p[n] }')
for code in $leftovers; do
  echo "removing $code, left by an earlier run"
  win msiexec /x "$code" /qn
done

programs="$WINEPREFIX/drive_c/Program Files/priemgetallen"
all_users_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
value() { win reg query "$uninstall_key" /v "$1" | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
links_to_program() {
  python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); t = "Program Files\\priemgetallen\\priemgetallen.exe"
sys.exit(t.encode() not in d and t.encode("utf-16-le") not in d)' "$1"
}

echo "installing $msi as $product"
win msiexec /i "$(win winepath -w "$msi")" /qn /l*v "$(win winepath -w "$tmp/install.log")"
status=$?
installed=1
check test "$status" = 0
log() { tr -d '\0\r' <"$tmp/install.log"; }
[ "$status" = 0 ] || log | tail -n 40
check cmp "$exe" "$programs/priemgetallen.exe"
check cmp "$licence" "$programs/LICENSE.txt"
# Per machine, the shortcut in the menu of all users: on Windows that is what
# ALLUSERS=1 makes of ProgramMenuFolder. Wine's installer takes the user's
# own menu for it whatever ALLUSERS says, so the shortcut is looked for where
# the installer's log says that folder was.
check test "$(msiinfo export "$msi" Property | awk -F '\t' '$1 == "ALLUSERS" { print $2 }' | tr -d '\r')" = 1
check test "$(msiinfo export "$msi" Shortcut | awk -F '\t' '$3 == "priemgetallen" { print $2 }')" = ProgramMenuFolder
menu=$(log | sed -n 's/^Property(S): ProgramMenuFolder = //p' | head -n 1)
shortcut="$(win winepath -u "$menu")"
shortcut="${shortcut%/}/priemgetallen.lnk"
[ "${shortcut%/*}" -ef "$all_users_menu" ] ||
  echo "note: this Wine's installer put ProgramMenuFolder at $menu, not in the menu of all users"
check test -f "$shortcut"
check links_to_program "$shortcut"
check test "$(value DisplayName)" = priemgetallen
check test "$(value DisplayVersion)" = "$version"
check test "$(value URLInfoAbout)" = "$url"

# The resource object made it into the exe: the linker drops what nothing
# refers to, and nothing in the code refers to the resources.
"$windres" -i "$programs/priemgetallen.exe" -O rc >"$tmp/resources.rc" 2>&1
check grep -q '^1 14 ' "$tmp/resources.rc"
check grep -q 'Has 7 elements' "$tmp/resources.rc"
check grep -q 'Name: "PRIEMGETALLEN/LOGO.BMP"' "$tmp/resources.rc"
check grep -q '^1 24 ' "$tmp/resources.rc"
check grep -q 'VALUE "OriginalFilename", "priemgetallen.exe"' "$tmp/resources.rc"

# The installed program starts and shows its window; closing it ends it.
skip=0
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null ||
   ! command -v xdotool >/dev/null || ! command -v wmctrl >/dev/null; then
  echo "SKIP starting the installed program: Xvfb, openbox, xdotool and wmctrl are needed"
  skip=1
else
  # A display number of its own, whichever is free.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  pids+=($!)
  check within 30 test -s "$tmp/display"
  export DISPLAY=":$(head -n 1 "$tmp/display")"
  openbox >"$tmp/openbox.log" 2>&1 &
  pids+=($!)
  within 30 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
  "$WINE64" "C:\\Program Files\\priemgetallen\\priemgetallen.exe" >"$tmp/program.log" 2>&1 &
  program=$!
  pids+=("$program")
  window=
  find_window() { window=$(xdotool search --onlyvisible --name '^200 priemgetallen$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
  check within 60 find_window
  if [ -n "$window" ]; then
    import -window root installed-program.png 2>/dev/null || true
    # Through the window manager, as a click on the title bar's close button.
    wmctrl -i -c "$window"
    gone() { local state; state=$(ps -o stat= -p "$program") || return 0; [[ $state == Z* ]]; }
    check within 30 gone
    wait "$program"
    check test "$?" = 0
  fi
  export DISPLAY=
fi

echo "removing $msi"
win msiexec /x "$(win winepath -w "$msi")" /qn
check test "$?" = 0
installed=0
check test ! -e "$programs/priemgetallen.exe"
check test ! -e "$programs/LICENSE.txt"
check test ! -e "$programs"
check test ! -e "$shortcut"
absent() { ! win reg query "$1" >/dev/null; }
check absent "$uninstall_key"
check absent 'HKLM\Software\priemgetallen'

[ "$fail" = 0 ] || exit 1
[ "$skip" = 0 ] || exit 77
