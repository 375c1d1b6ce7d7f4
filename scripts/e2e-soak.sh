#!/usr/bin/env bash
# The soak's TCP runs through the project's network namespace: the program in the test
# process (under Wine, in the default namespace) finds the processor at the module's
# address 10.10.100.254:8899 through its adapter list and ping.exe, as it would find a
# real one. The simulator stays in the test process, where the soak injects its faults
# and compares images; a relay in the namespace carries the module's port to it. The test
# asks this script, through files in a shared folder, to start the relay and to take the
# module's subnet away and bring it back (a drop).
#   e2e-soak.sh [PATH/soak_tests.exe] [gtest arguments...]   (default: the TCP soaks)
# TK57_SOAK_SEED, TK57_SOAK_EDITS and TK57_SOAK_REPORT pass through to the test.
# Exits 77 (skipped) when it cannot run here: not root, no ip or no socat. Takes down only
# what it set up itself; runs that use the namespace take turns (a lock file).
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_init e2e-soak
SOAK="${1:-$TK57_BUILD_WIN/tests/soak/soak_tests.exe}"
shift || true
[ $# -gt 0 ] || set -- --gtest_filter='*OverTcp*'
MODULE_PORT=8899
e2e_need_root
e2e_need_cmd ip socat
e2e_need_file "$SOAK" "soak program"
e2e_lock_namespace
e2e_tempdir
DIR="$E2E_DIR"
RELAY_PID=""
CTL_PID=""

stop_relay() {
  if [ -n "$RELAY_PID" ]; then
    kill "$RELAY_PID" 2>/dev/null
    wait "$RELAY_PID" 2>/dev/null
    RELAY_PID=""
  fi
}

# The module's port in the namespace, carried to the simulator's port on our side.
start_relay() {
  stop_relay
  bash "$E2E_ROOT/scripts/netns.sh" exec socat -d -d \
    "TCP-LISTEN:$MODULE_PORT,bind=$E2E_MODULE_ADDR,reuseaddr,fork" "TCP:${E2E_HOST_ADDR%/*}:$1" >"$DIR/relay.out" 2>&1 &
  RELAY_PID=$!
  echo "$RELAY_PID" >"$DIR/relay.pid"
  for _ in $(seq 50); do
    grep -q "listening on" "$DIR/relay.out" && return 0
    sleep 0.1
  done
  echo "e2e-soak: the relay did not start"; cat "$DIR/relay.out"
  return 1
}

# Serves the test's requests: DIR/cmd holds one line, DIR/ack answers it.
controller() {
  trap 'stop_relay; exit 0' TERM
  while :; do
    if [ -f "$DIR/cmd" ]; then
      read -r verb a <"$DIR/cmd"
      rm -f "$DIR/cmd"
      case "$verb" in
        relay) start_relay "$a" ;;
        away) ip addr del "$E2E_HOST_ADDR" dev "$E2E_HOSTIF" 2>/dev/null ;;
        back) ip addr add "$E2E_HOST_ADDR" dev "$E2E_HOSTIF" 2>/dev/null ;;
      esac
      : >"$DIR/ack"
    fi
    sleep 0.05
  done
}

stop_controller() {
  [ -n "$CTL_PID" ] && kill "$CTL_PID" 2>/dev/null && wait "$CTL_PID" 2>/dev/null
  # The controller's relay, should one be left.
  [ -f "$DIR/relay.pid" ] && kill "$(cat "$DIR/relay.pid")" 2>/dev/null
  ip addr add "$E2E_HOST_ADDR" dev "$E2E_HOSTIF" 2>/dev/null
  return 0
}

e2e_namespace_up
# A prefix of its own: its own wineserver and desktop, whatever the tests before this one
# left in the shared prefix. Beside the shared one: its files are hard links.
soak_prefix="$WINEPREFIX-soak"
sh "$E2E_ROOT/scripts/copy-prefix.sh" "$soak_prefix" || exit 1
e2e_on_exit rm -rf "$soak_prefix"
export WINEPREFIX="$soak_prefix"
if [ -n "${DISPLAY:-}" ]; then
  tk57_start_wineserver
  e2e_on_exit tk57_stop_wineserver
else
  tk57_start_display  # by hand: a display of its own
  e2e_on_exit tk57_stop_display
fi
e2e_on_exit stop_controller
controller &
CTL_PID=$!
TK57_SOAK_NET_DIR="$DIR" WINEDEBUG=-all "$TK57_WINE" "$SOAK" --gtest_brief=1 "$@"
