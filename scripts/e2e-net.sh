#!/usr/bin/env bash
# End-to-end check of the network link through the project's namespace: the host
# simulator listens on the module's default address 10.10.100.254:8899 inside the
# namespace, and the Windows test program (under Wine, in the default namespace) must
# find it through the adapter list and ping.exe, connect and get the handshake answered.
#   e2e-net.sh [PATH/net_e2e_program.exe]
# Exits 77 (skipped) when it cannot run here: not root, no ip, or no host simulator.
# Takes down only what it set up itself.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/env.sh"
PROGRAM="${1:-$TK57_BUILD_WIN/tests/net/net_e2e_program.exe}"
SIM="$TK57_BUILD_HOST/tests/sim/tk57sim"
NS="${TK57_NETNS:-tk57dev}"

skip() { echo "e2e-net: skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "needs root for the namespace"
command -v ip >/dev/null || skip "needs ip"
[ -x "$SIM" ] || skip "no host simulator at $SIM (build the host tree first)"
[ -f "$PROGRAM" ] || skip "no test program at $PROGRAM"

# Runs of every checkout that use the namespace take turns (as scripts/e2e-program.sh).
exec 9>/run/lock/tk57dev-netns.lock
flock -w 600 9 || skip "the namespace stayed busy"

CREATED=0
SIM_PID=""
cleanup() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null
  [ "$CREATED" = 1 ] && bash "$ROOT/scripts/netns.sh" down
}
trap cleanup EXIT

if ! ip netns list | grep -qw "$NS"; then
  bash "$ROOT/scripts/netns.sh" up || skip "cannot create the namespace"
  CREATED=1
fi
LOG="$(mktemp)"
bash "$ROOT/scripts/netns.sh" exec "$SIM" 10.10.100.254:8899 --version VOZO-ZI1.05 >"$LOG" 2>&1 &
SIM_PID=$!
for _ in $(seq 50); do grep -q listening "$LOG" && break; sleep 0.1; done
if ! grep -q listening "$LOG"; then
  cat "$LOG"
  echo "e2e-net: the simulator did not start (port 8899 taken in the namespace?)"
  exit 1
fi
rm -f "$LOG"
TK57_NET_E2E=1 "$TK57_WINE" "$PROGRAM" --gtest_brief=1
