#!/usr/bin/env bash
# The cloud share against its stand-in server: tests/cloud/share_standin.py listens on the
# share server's address (SHARE_SERVER_ADDRESS of presets/ShareServer.h), port 9305 (its
# orders on 9306), which this script gives to the project's network namespace for the
# run; the Windows test program given here runs under Wine in the default namespace and
# reaches it as it would the real service.
#   e2e-cloud.sh PATH/test_program.exe [gtest arguments...]
# Exits 77 (skipped) when it cannot run here: not root, no ip, no python3. Takes down only
# what it set up itself; runs that use the namespace take turns (a lock file).
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/env.sh"
PROGRAM="${1:?usage: e2e-cloud.sh PROGRAM.exe [args]}"
shift
NS="${TK57_NETNS:-tk57dev}"
HOSTIF="${TK57_HOSTIF:-tk57h0}"
DEVIF="${TK57_DEVIF:-tk57d0}"
SHARE_ADDR="$(sed -n 's/.*SHARE_SERVER_ADDRESS = "\([0-9.]*\)".*/\1/p' "$ROOT/presets/ShareServer.h")"

skip() { echo "e2e-cloud: skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "needs root for the namespace"
command -v ip >/dev/null || skip "needs ip"
command -v python3 >/dev/null || skip "needs python3"
[ -f "$PROGRAM" ] || skip "no test program at $PROGRAM"
[ -n "$SHARE_ADDR" ] || { echo "e2e-cloud: no SHARE_SERVER_ADDRESS in presets/ShareServer.h"; exit 1; }

exec 9>/run/lock/tk57dev-netns.lock
flock -w 600 9 || skip "the namespace stayed busy"

DIR="$(mktemp -d /tmp/tk57cloud.XXXXXX)"
CREATED=0
ADDED=0
STANDIN_PID=""
cleanup() {
  [ -n "$STANDIN_PID" ] && kill "$STANDIN_PID" 2>/dev/null && wait "$STANDIN_PID" 2>/dev/null
  [ -n "${TK57_XVFB_PID:-}" ] && tk57_stop_display
  if [ "$ADDED" = 1 ]; then
    ip route del "$SHARE_ADDR/32" dev "$HOSTIF" 2>/dev/null
    bash "$ROOT/scripts/netns.sh" exec ip addr del "$SHARE_ADDR/32" dev "$DEVIF" 2>/dev/null
  fi
  [ "$CREATED" = 1 ] && bash "$ROOT/scripts/netns.sh" down
  rm -rf "$DIR"
}
trap cleanup EXIT

if ! ip netns list | grep -qw "$NS"; then
  bash "$ROOT/scripts/netns.sh" up || skip "cannot create the namespace"
  CREATED=1
fi
# The share server's address lives in the namespace for this run, reached over its link.
ADDED=1
bash "$ROOT/scripts/netns.sh" exec ip addr replace "$SHARE_ADDR/32" dev "$DEVIF" &&
  ip route replace "$SHARE_ADDR/32" dev "$HOSTIF" || skip "cannot give $SHARE_ADDR to the namespace"
bash "$ROOT/scripts/netns.sh" exec python3 "$ROOT/tests/cloud/share_standin.py" "$SHARE_ADDR" 9305 9306 \
  "$DIR/store" >"$DIR/standin.out" 2>&1 &
STANDIN_PID=$!
for _ in $(seq 100); do grep -q listening "$DIR/standin.out" && break; sleep 0.1; done
if ! grep -q listening "$DIR/standin.out"; then
  cat "$DIR/standin.out"
  echo "e2e-cloud: the stand-in did not start (ports taken in the namespace?)"
  exit 1
fi
[ -n "${DISPLAY:-}" ] || tk57_start_display
# A crash ends the run at once instead of waiting in the debugger.
TK57_CLOUD_E2E=1 WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winedbg.exe=d" "$TK57_WINE" "$PROGRAM" --gtest_brief=1 "$@"
status=$?
[ "$status" = 0 ] || { echo "--- stand-in output"; cat "$DIR/standin.out"; }
exit $status
