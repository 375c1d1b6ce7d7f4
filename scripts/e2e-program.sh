#!/usr/bin/env bash
# The real program (TK57Editor.exe of the selected build, under Wine) against the device
# simulator at the Wi-Fi module's address 10.10.100.254:8899 in the project's network
# namespace: the program finds it as it would find a real processor. A Windows test
# process drives the program from outside and asks this script, through files in a
# shared folder, to start the simulator (with a version and faults, or as run.sh starts
# it), stop it, or take the module's subnet away and bring it back.
#   e2e-program.sh [PATH/program_e2e_driver.exe or another driver]
# Exits 77 (skipped) when it cannot run here: not root, no ip, no host simulator. Takes
# down only what it set up itself; runs that use the namespace take turns (a lock file).
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_init e2e-program
DRIVER="${1:-$TK57_BUILD_WIN/tests/e2e/program_e2e_driver.exe}"
MODULE="$E2E_MODULE_ADDR:8899"
e2e_need_root
e2e_need_cmd ip
e2e_need_file "$E2E_SIM" "host simulator (build the host tree first)"
e2e_need_file "$DRIVER" "driver"
e2e_lock_namespace
e2e_tempdir
DIR="$E2E_DIR"
SIM_PID=""
CTL_PID=""

stop_sim() {
  if [ -n "$SIM_PID" ]; then
    kill "$SIM_PID" 2>/dev/null
    wait "$SIM_PID" 2>/dev/null
    SIM_PID=""
  fi
}

# start_sim VERSION [FAULT]: a fresh simulator with the tests' pattern and a fresh frame log.
start_sim() {
  local args=(--pattern --version "$1")
  [ -n "${2:-}" ] && args+=(--fault "$2")
  start_sim_with "${args[@]}"
}

# start_sim_with [ARGS...]: a fresh simulator started with ARGS and a fresh frame log; no
# ARGS is the simulator as scripts/run.sh starts it.
start_sim_with() {
  stop_sim
  : >"$DIR/sim.log"
  local args=("$@" --log "$DIR/sim.log")
  for _ in $(seq 60); do
    bash "$E2E_ROOT/scripts/netns.sh" exec "$E2E_SIM" "$MODULE" "${args[@]}" >"$DIR/sim.out" 2>&1 &
    SIM_PID=$!
    echo "$SIM_PID" >"$DIR/sim.pid"
    for _ in $(seq 30); do grep -q listening "$DIR/sim.out" && return 0; sleep 0.1; done
    SIM_PID=""
    sleep 1  # the port is still taken (a simulator of another run)
  done
  echo "e2e-program: the simulator did not start"; cat "$DIR/sim.out"
  return 1
}

# Serves the driver's requests: DIR/cmd holds one line, DIR/ack answers it.
controller() {
  trap 'stop_sim; exit 0' TERM
  while :; do
    if [ -f "$DIR/cmd" ]; then
      read -r verb a b <"$DIR/cmd"
      rm -f "$DIR/cmd"
      case "$verb" in
        start) start_sim "$a" "${b:-}" ;;
        start-as-run) start_sim_with ;;
        stop) stop_sim ;;
        away) stop_sim; ip addr del "$E2E_HOST_ADDR" dev "$E2E_HOSTIF" 2>/dev/null ;;
        back) ip addr add "$E2E_HOST_ADDR" dev "$E2E_HOSTIF" 2>/dev/null; start_sim "$a" "${b:-}" ;;
      esac
      : >"$DIR/ack"
    fi
    sleep 0.1
  done
}

# The controller and its simulator end before the namespace and the folder go.
stop_controller() {
  [ -n "${TK57_XVFB_PID:-}" ] && tk57_stop_display
  [ -n "$CTL_PID" ] && kill "$CTL_PID" 2>/dev/null && wait "$CTL_PID" 2>/dev/null
  # The controller's simulator, should one be left.
  [ -f "$DIR/sim.pid" ] && kill "$(cat "$DIR/sim.pid")" 2>/dev/null
  ip addr add "$E2E_HOST_ADDR" dev "$E2E_HOSTIF" 2>/dev/null
  return 0
}

e2e_namespace_up
e2e_on_exit stop_controller
[ -n "${DISPLAY:-}" ] || tk57_start_display  # by hand: a display of its own
controller &
CTL_PID=$!
TK57_E2E_DIR="$DIR" WINEDEBUG=-all "$TK57_WINE" "$DRIVER" --gtest_brief=1
