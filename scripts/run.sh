#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine.
# With no processor on USB, the device simulator stands in for one at the Wi-Fi
# module's default address (10.10.100.254:8899, in a network namespace of our own),
# holding the program's factory data, so the program finds it and connects.
# TK57_NO_SIM=1 starts the program alone.
# The i686 program runs where the machine runs 32-bit code, the x86_64 build otherwise.
# Without a display the window is on Xvfb, shown to a VNC viewer on this machine.
# Closing the window ends the program, the simulator, the namespace and the display.
set -euo pipefail
source "$(dirname "$0")/env.sh"
tk57_report_failures run
TK57_STEP="setup"
bash "$TK57_ROOT/scripts/setup.sh"
source "$TK57_ROOT/scripts/env.sh"
if tk57_runs_32bit; then
  echo "starting the i686 program (this machine runs 32-bit code)"
else
  echo "starting the x86_64 build (this machine runs no 32-bit code, so the i686 program cannot start)"
fi

# Only what is started is built: the program and the simulator. The build's lines go to a
# log, shown when it fails.
build_log="$TK57_ROOT/build/run-build.log"
mkdir -p "$TK57_ROOT/build"
: >"$build_log"
export TK57_CONFIGURE_ONCE=1
quietly() {
  "$@" >>"$build_log" 2>&1 || { cat "$build_log" >&2; echo "the build failed (log: build/run-build.log)" >&2; return 1; }
}
TK57_STEP="building the $TK57_ARCH program"
quietly tk57_build TK57Editor
if [ "${TK57_NO_SIM:-0}" != 1 ]; then
  TK57_STEP="building the simulator"
  quietly tk57_build_host tk57sim
fi
exe="$TK57_BUILD_WIN/app/TK57Editor.exe"

processor_attached() {
  local d
  for d in /sys/bus/usb/devices/*; do
    [ "$(cat "$d/idVendor" 2>/dev/null)" = 0483 ] && [ "$(cat "$d/idProduct" 2>/dev/null)" = 5750 ] && return 0
  done
  return 1
}

sim_pid=""
vnc_pid=""
ns_created=0
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  [ "$ns_created" = 1 ] && bash "$TK57_ROOT/scripts/netns.sh" down
  [ -n "$vnc_pid" ] && kill "$vnc_pid" 2>/dev/null || true
  tk57_stop_display
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Waits up to 20 s for TEXT in FILE while process PID lives.
wait_for_line() {
  local file="$1" text="$2" pid="$3"
  for _ in $(seq 200); do
    grep -q "$text" "$file" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

if [ "${TK57_NO_SIM:-0}" != 1 ] && ! processor_attached; then
  TK57_STEP="starting the simulator"
  if ! ip netns list 2>/dev/null | grep -qw "${TK57_NETNS:-tk57dev}"; then
    bash "$TK57_ROOT/scripts/netns.sh" up && ns_created=1
  fi
  sim_log="$TK57_ROOT/build/simulator.log"
  bash "$TK57_ROOT/scripts/netns.sh" exec "$TK57_BUILD_HOST/tests/sim/tk57sim" 10.10.100.254:8899 \
    >"$sim_log" 2>&1 &
  sim_pid=$!
  wait_for_line "$sim_log" listening "$sim_pid" || { cat "$sim_log" >&2; echo "the simulator did not start" >&2; exit 1; }
  echo "no processor on USB: the simulator answers at 10.10.100.254:8899 (log: build/simulator.log)"
fi

TK57_STEP="starting the display"
own_display=0
[ -z "${DISPLAY:-}" ] && own_display=1
tk57_start_display
if [ "$own_display" = 1 ]; then
  vnc_log="$TK57_ROOT/build/vnc.log"
  x11vnc -display "$DISPLAY" -localhost -forever -shared -nopw -autoport 5900 >"$vnc_log" 2>&1 &
  vnc_pid=$!
  wait_for_line "$vnc_log" '^PORT=' "$vnc_pid" || { cat "$vnc_log" >&2; echo "the VNC server did not start" >&2; exit 1; }
  port="$(sed -n 's/^PORT=//p' "$vnc_log" | head -n 1)"
  echo "no display here: the window is on Xvfb display $DISPLAY; see and use it with a VNC viewer" \
       "at localhost:$port (from another machine: ssh -L $port:localhost:$port to this one first)"
  echo "closing the window ends the program, the simulator, the namespace, the VNC server and the display"
else
  echo "display $DISPLAY; closing the window ends the program, the simulator and the namespace"
fi
TK57_STEP="running the program"
# The program looks for its help files in the folder it starts in: its own.
cd "$(dirname "$exe")"
# Waited for in the background, so that Ctrl+C ends the wait at once and the clean-up
# above ends the program with its Wine session.
"$TK57_WINE" "$exe" &
wait $!
