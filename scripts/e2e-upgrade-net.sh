#!/usr/bin/env bash
# The firmware update over Wi-Fi end to end: the host simulator in the project's
# namespace at the module's default address, the Windows test program driving the
# update dialog of the view; the simulator writes its flash where the program reads it.
#   e2e-upgrade-net.sh [PATH/net_upgrade_e2e_program.exe]
# Exits 77 (skipped) when it cannot run here. Takes down only what it set up itself.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/env.sh"
PROGRAM="${1:-$TK57_BUILD_WIN/tests/usbe2e/net_upgrade_e2e_program.exe}"
SIM="$TK57_BUILD_HOST/tests/sim/tk57sim"
NS="${TK57_NETNS:-tk57dev}"

skip() { echo "e2e-upgrade-net: skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "needs root for the namespace"
command -v ip >/dev/null || skip "needs ip"
[ -x "$SIM" ] || skip "no host simulator at $SIM (build the host tree first)"
[ -f "$PROGRAM" ] || skip "no test program at $PROGRAM"

exec 9>/run/lock/tk57dev-netns.lock
flock -w 600 9 || skip "the namespace stayed busy"

CREATED=0
SIM_PID=""
WORK="$(mktemp -d)"
cleanup() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null
  [ "$CREATED" = 1 ] && bash "$ROOT/scripts/netns.sh" down
  rm -rf "$WORK"
}
trap cleanup EXIT

if ! ip netns list | grep -qw "$NS"; then
  bash "$ROOT/scripts/netns.sh" up || skip "cannot create the namespace"
  CREATED=1
fi
# After the HEXApply of the first, second and third update the module is off the network
# for 0, 3 and 6 s, as a module that restarts with the processor.
bash "$ROOT/scripts/netns.sh" exec "$SIM" 10.10.100.254:8899 --version VOZO-ZI1.05 --flash "$WORK/flash" \
  --apply-away 0,3000,6000 >"$WORK/sim.log" 2>&1 &
SIM_PID=$!
for _ in $(seq 50); do grep -q listening "$WORK/sim.log" && break; sleep 0.1; done
if ! grep -q listening "$WORK/sim.log"; then
  cat "$WORK/sim.log"
  echo "e2e-upgrade-net: the simulator did not start (port 8899 taken in the namespace?)"
  exit 1
fi
# The program reads the files through Wine's drive for the root folder.
TK57_NET_E2E=1 TK57_FLASH_BASE="Z:${WORK//\//\\}\\flash" "$TK57_WINE" "$PROGRAM" --gtest_brief=1
