#!/usr/bin/env bash
# The real program (TK57Editor.exe of the selected build, under Wine) against the device
# simulator at the Wi-Fi module's address 10.10.100.254:8899 in the project's network
# namespace: the program finds it as it would find a real processor. A Windows test
# process drives the program from outside and asks this script, through files in a
# shared folder, to start the simulator (with a version and faults), stop it, or take the
# module's subnet away and bring it back.
#   e2e-program.sh [PATH/program_e2e_driver.exe]
# Exits 77 (skipped) when it cannot run here: not root, no ip, no host simulator. Takes
# down only what it set up itself; runs that use the namespace take turns (a lock file).
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/env.sh"
DRIVER="${1:-$TK57_BUILD_WIN/tests/e2e/program_e2e_driver.exe}"
SIM="$TK57_BUILD_HOST/tests/sim/tk57sim"
NS="${TK57_NETNS:-tk57dev}"
HOSTIF="${TK57_HOSTIF:-tk57h0}"
HOST_ADDR=10.10.100.100/24
MODULE=10.10.100.254:8899

skip() { echo "e2e-program: skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "needs root for the namespace"
command -v ip >/dev/null || skip "needs ip"
[ -x "$SIM" ] || skip "no host simulator at $SIM (build the host tree first)"
[ -f "$DRIVER" ] || skip "no driver at $DRIVER"

exec 9>/run/lock/tk57dev-netns.lock
flock -w 600 9 || skip "the namespace stayed busy"

DIR="$(mktemp -d /tmp/tk57e2e.XXXXXX)"
CREATED=0
SIM_PID=""
CTL_PID=""

stop_sim() {
  if [ -n "$SIM_PID" ]; then
    kill "$SIM_PID" 2>/dev/null
    wait "$SIM_PID" 2>/dev/null
    SIM_PID=""
  fi
}

# start_sim VERSION [FAULT]: a fresh simulator and a fresh frame log.
start_sim() {
  stop_sim
  : >"$DIR/sim.log"
  local args=(--version "$1" --log "$DIR/sim.log")
  [ -n "${2:-}" ] && args+=(--fault "$2")
  for _ in $(seq 60); do
    bash "$ROOT/scripts/netns.sh" exec "$SIM" "$MODULE" "${args[@]}" >"$DIR/sim.out" 2>&1 &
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
        stop) stop_sim ;;
        away) stop_sim; ip addr del "$HOST_ADDR" dev "$HOSTIF" 2>/dev/null ;;
        back) ip addr add "$HOST_ADDR" dev "$HOSTIF" 2>/dev/null; start_sim "$a" "${b:-}" ;;
      esac
      : >"$DIR/ack"
    fi
    sleep 0.1
  done
}

cleanup() {
  [ -n "${TK57_XVFB_PID:-}" ] && tk57_stop_display
  [ -n "$CTL_PID" ] && kill "$CTL_PID" 2>/dev/null && wait "$CTL_PID" 2>/dev/null
  # The controller's simulator, should one be left.
  [ -f "$DIR/sim.pid" ] && kill "$(cat "$DIR/sim.pid")" 2>/dev/null
  ip addr add "$HOST_ADDR" dev "$HOSTIF" 2>/dev/null
  [ "$CREATED" = 1 ] && bash "$ROOT/scripts/netns.sh" down
  rm -rf "$DIR"
}
trap cleanup EXIT

if ! ip netns list | grep -qw "$NS"; then
  bash "$ROOT/scripts/netns.sh" up || skip "cannot create the namespace"
  CREATED=1
fi
[ -n "${DISPLAY:-}" ] || tk57_start_display  # by hand: a display of its own
controller &
CTL_PID=$!
TK57_E2E_DIR="$DIR" WINEDEBUG=-all "$TK57_WINE" "$DRIVER" --gtest_brief=1
