#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine.
# With no processor on USB, the device simulator stands in for one at the Wi-Fi
# module's default address (10.10.100.254:8899, in a network namespace of our own),
# holding the program's factory data, so the program finds it and connects.
# TK57_NO_SIM=1 starts the program alone.
# The i686 program runs where the machine runs 32-bit code, the x86_64 build otherwise.
# Without a display the window is on Xvfb, shown to a VNC viewer on this machine that
# gives the password printed for the run.
# Closing the window (or Ctrl+C) ends the program, the simulator, the namespace and the
# display, and says so in one line.
set -euo pipefail
source "$(dirname "$0")/env.sh"
tk57_report_failures run
# A stop by the user is no failure: no step is reported failed once it is asked for.
stopping=0
trap '[ "$stopping" = 1 ] || { tk57_status=$?; echo "run: step \"${TK57_STEP:-start}\" failed (exit $tk57_status) at: $BASH_COMMAND" >&2; }' ERR

sim_pid=""
vnc_pid=""
program_pid=""
ns_created=0
# The program's Wine session ends first (its own prefix's server, which ends every process
# of the session), then what stood around it; quietly, as the user asked for it.
cleanup() {
  if [ -n "$program_pid" ]; then
    tk57_stop_wineserver
    wait "$program_pid" 2>/dev/null || true
  fi
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  [ "$ns_created" = 1 ] && bash "$TK57_ROOT/scripts/netns.sh" down >/dev/null 2>&1
  [ -n "$vnc_pid" ] && kill "$vnc_pid" 2>/dev/null || true
  tk57_stop_display
  [ -z "$stop_reason" ] || echo "run: stopped ($stop_reason); the program and everything run.sh started have ended"
}
stop_reason=""
trap cleanup EXIT
stopped_by_user() {
  stopping=1
  stop_reason="$1"
  [ -t 1 ] && printf '\r\033[K'
  return 0
}
trap 'stopped_by_user Ctrl+C; exit 130' INT
trap 'stopped_by_user terminated; exit 143' TERM HUP

# Each stage says how long it took once it ends.
stage_start=$SECONDS
stage_done() {
  echo "$1 in $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

TK57_STEP="setup"
echo "setup: the packages, cJSON and the Wine prefix the build and the program need"
bash "$TK57_ROOT/scripts/setup.sh"
source "$TK57_ROOT/scripts/env.sh"
stage_done "setup done"
if tk57_runs_32bit; then
  echo "the program to run: the i686 build (this machine runs 32-bit code)"
else
  echo "the program to run: the x86_64 build (this machine runs no 32-bit code, so the i686 program cannot start)"
fi

# Only what is started is built: the program and the simulator. The build's lines go to a
# log, shown when it fails; the terminal shows the build's own count of steps done, on one
# line that updates.
build_log="$TK57_ROOT/build/run-build.log"
mkdir -p "$TK57_ROOT/build"
: >"$build_log"
export TK57_CONFIGURE_ONCE=1
show_progress() {
  local line
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$build_log"
    [ -t 1 ] && [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]] &&
      printf '\r%s: step %s of %s ' "$1" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  done
  [ -t 1 ] && printf '\r\033[K'
  return 0
}
# build LABEL COMMAND...
build() {
  local label="$1" status=0
  shift
  [ -t 1 ] && printf '%s ...' "$label"
  "$@" 2>&1 | show_progress "$label" || status=$?
  if [ "$status" != 0 ]; then
    cat "$build_log" >&2
    echo "the build failed (log: build/run-build.log)" >&2
    return 1
  fi
  stage_done "$label: done"
}
# A first build configures its tree before its count of steps starts, which takes a while.
announce_configure() {
  [ -f "$2/build.ninja" ] || echo "$1: configuring its build tree first (CMake, once for this checkout; about half a minute)"
}
TK57_STEP="building the $TK57_ARCH program"
announce_configure "building the $TK57_ARCH program" "$TK57_BUILD_WIN"
build "building the $TK57_ARCH program" tk57_build TK57Editor
if [ "${TK57_NO_SIM:-0}" != 1 ]; then
  TK57_STEP="building the simulator"
  announce_configure "building the simulator" "$TK57_BUILD_HOST"
  build "building the simulator" tk57_build_host tk57sim
fi
exe="$TK57_BUILD_WIN/app/TK57Editor.exe"

processor_attached() {
  local d
  for d in /sys/bus/usb/devices/*; do
    [ "$(cat "$d/idVendor" 2>/dev/null)" = 0483 ] && [ "$(cat "$d/idProduct" 2>/dev/null)" = 5750 ] && return 0
  done
  return 1
}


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

# The processes started from here are each in a process group of their own (job control
# on), so Ctrl+C in the terminal reaches this script alone, and the clean-up ends them in
# order: the program's Wine session before the display it draws on.
set -m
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
  # A password made for this run: any user of this machine can reach a local port. It
  # reaches the VNC server through a file only this user can read, which the server
  # removes once it has read it. (VNC's own check takes 8 characters.)
  vnc_log="$TK57_ROOT/build/vnc.log"
  vnc_password="$(head -c 256 /dev/urandom | LC_ALL=C tr -dc 'A-HJ-NP-Za-km-z2-9' | cut -c 1-8)"
  vnc_passfile="$(umask 077 && mktemp)"
  printf '%s\n' "$vnc_password" >"$vnc_passfile"
  x11vnc -display "$DISPLAY" -localhost -forever -shared -passwdfile "rm:$vnc_passfile" -autoport 5900 \
    >"$vnc_log" 2>&1 &
  vnc_pid=$!
  wait_for_line "$vnc_log" '^PORT=' "$vnc_pid" || { cat "$vnc_log" >&2; echo "the VNC server did not start" >&2; exit 1; }
  port="$(sed -n 's/^PORT=//p' "$vnc_log" | head -n 1)"
  echo "no display here: the window is on Xvfb display $DISPLAY; see and use it with a VNC viewer" \
       "at localhost:$port, password $vnc_password (from another machine: ssh -L $port:localhost:$port to this one first)"
  echo "closing the window (or Ctrl+C here) ends the program, the simulator, the namespace, the VNC server and the display"
else
  echo "display $DISPLAY; closing the window (or Ctrl+C here) ends the program, the simulator and the namespace"
fi
stage_done "the simulator and the display started"
TK57_STEP="running the program"
# The program looks for its help files in the folder it starts in: its own. Its own
# output (Wine's included) goes to a log.
cd "$(dirname "$exe")"
"$TK57_WINE" "$exe" >"$TK57_ROOT/build/program.log" 2>&1 &
program_pid=$!
set +m
# Ctrl+C ends this wait at once; its trap reports the stop and the clean-up follows.
status=0
wait "$program_pid" || status=$?
program_pid=""
stopping=1
if [ "$status" = 0 ]; then
  stop_reason="the window was closed"
  exit 0
fi
echo "run: the program ended with exit code $status (its output: build/program.log)" >&2
exit "$status"
