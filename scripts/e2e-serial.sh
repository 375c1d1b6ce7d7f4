#!/usr/bin/env bash
# The serial transport on a real serial line: socat joins two pseudo-terminals; one is
# mapped to Wine's COM port, the host simulator serves the other. A small preloaded
# library gives the pty the modem lines Wine's port event wait needs.
#   e2e-serial.sh [PATH/serial_link_tests.exe]   (runs its cases of the line, SerialLine.*)
# Exits 77 (skipped) when it cannot run here. The shim is built for both word sizes, so
# either Windows build's loader can use it. Restores the persistent wineserver and
# removes the port mapping when it ends.
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_init e2e-serial
PROGRAM="${1:-$TK57_BUILD_WIN/tests/serial/serial_link_tests.exe}"
SIM="$TK57_BUILD_HOST/tests/sim/tk57sim_serial"
PORT=COM5
e2e_need_cmd socat
e2e_need_file "$SIM" "serial simulator (build the host tree first)"
e2e_need_file "$PROGRAM" "test program"
e2e_tempdir
WORK="$E2E_DIR"
SOCAT_PID=""
SIM_PID=""
cleanup() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null
  [ -n "$SOCAT_PID" ] && kill "$SOCAT_PID" 2>/dev/null && wait "$SOCAT_PID" 2>/dev/null
  "$TK57_WINE" reg delete 'HKLM\Software\Wine\Ports' /v "$PORT" /f >/dev/null 2>&1
  tk57_stop_wineserver
  tk57_start_wineserver  # Wine's services start detached, not in a test's output pipe
  return 0
}
e2e_on_exit cleanup

# The shim for both word sizes; the loader picks the right one through $LIB.
for arch in "i386-linux-gnu:-m32" "x86_64-linux-gnu:-m64"; do
  mkdir -p "$WORK/lib/${arch%%:*}"
  gcc "${arch##*:}" -shared -fPIC -O2 -o "$WORK/lib/${arch%%:*}/libptyshim.so" \
    "$E2E_ROOT/tests/serial/ptyshim.c" -ldl || e2e_skip "cannot build the pty shim (gcc-multilib?)"
done

socat -d -d pty,raw,echo=0,link="$WORK/ttyA" pty,raw,echo=0,link="$WORK/ttyB" 2>"$WORK/socat.log" &
SOCAT_PID=$!
for _ in $(seq 50); do [ -e "$WORK/ttyA" ] && [ -e "$WORK/ttyB" ] && break; sleep 0.1; done
[ -e "$WORK/ttyA" ] || { cat "$WORK/socat.log"; echo "e2e-serial: socat made no pty"; exit 1; }

"$SIM" "$WORK/ttyB" --control "$WORK/control" --peer "$WORK/ttyA" >"$WORK/sim.log" 2>&1 &
SIM_PID=$!

# The mapping takes effect with a new wineserver, started here so it takes no terminal.
"$TK57_WINE" reg add 'HKLM\Software\Wine\Ports' /v "$PORT" /d "$WORK/ttyA" /f >/dev/null 2>&1
tk57_stop_wineserver
"$TK57_WINESERVER" -f -p </dev/null >"$WORK/wineserver.log" 2>&1 &
sleep 0.5
LD_PRELOAD="$WORK/\$LIB/libptyshim.so" "$TK57_WINE" cmd.exe /c exit </dev/null >/dev/null 2>&1

LD_PRELOAD="$WORK/\$LIB/libptyshim.so" TK57_SERIAL_PORT="$PORT" \
  TK57_SERIAL_CONTROL="Z:${WORK//\//\\}\\control" "$TK57_WINE" "$PROGRAM" --gtest_brief=1 --gtest_filter='SerialLine.*'
