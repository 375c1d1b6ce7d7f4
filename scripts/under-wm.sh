#!/usr/bin/env bash
# Runs a Windows test program where a window manager stacks the windows: on a display of
# its own, managed by openbox (scripts/setup.sh installs it), in a copy of the test prefix
# whose windows are managed (Wine's default; the test prefix leaves them unmanaged).
#   under-wm.sh PROGRAM.exe [gtest arguments...]
# A missing window manager or a display that does not come up fails the run. Ends only what
# it started: the program's wineserver (its own prefix), the window manager and the display.
set -uo pipefail
source "$(dirname "$0")/env.sh"
program="${1:?usage: under-wm.sh PROGRAM.exe [args]}"
shift
command -v openbox >/dev/null || { echo "under-wm: no openbox here (scripts/setup.sh installs it)"; exit 1; }
[ -e "$program" ] || { echo "under-wm: no test program at $program"; exit 1; }

prefix="$WINEPREFIX-wm"
sh "$TK57_ROOT/scripts/copy-prefix.sh" "$prefix" || { echo "under-wm: cannot copy the prefix"; exit 1; }
export WINEPREFIX="$prefix"
wm_pid=
stop_all() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  tk57_stop_display
  rm -rf "$prefix"
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP

unset DISPLAY
tk57_start_display
[ -n "${DISPLAY:-}" ] || { echo "under-wm: the display did not come up"; exit 1; }
"$TK57_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# The manager has taken the display once it names itself on the root window.
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "under-wm: openbox did not take the display"; exit 1; }
"$TK57_WINE" "$program" --gtest_brief=1 "$@"
