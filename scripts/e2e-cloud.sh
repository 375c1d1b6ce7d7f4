#!/usr/bin/env bash
# The cloud share against its stand-in server: tests/cloud/share_standin.py listens on the
# share server's address (SHARE_SERVER_ADDRESS of presets/ShareServer.h), port 9305 (its
# orders on 9306; the test server of the local network on 81, at the same address), which this script gives to the project's network namespace for the
# run; the Windows test program given here runs under Wine in the default namespace and
# reaches it as it would the real service.
#   e2e-cloud.sh PATH/test_program.exe [gtest arguments...]
# Exits 77 (skipped) when it cannot run here: not root, no ip, no python3. Takes down only
# what it set up itself; runs that use the namespace take turns (a lock file).
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_init e2e-cloud
PROGRAM="${1:?usage: e2e-cloud.sh PROGRAM.exe [args]}"
shift
DEVIF="${TK57_DEVIF:-tk57d0}"
SHARE_ADDR="$(sed -n 's/.*SHARE_SERVER_ADDRESS = "\([0-9.]*\)".*/\1/p' "$E2E_ROOT/presets/ShareServer.h")"
e2e_need_root
e2e_need_cmd ip python3
e2e_need_file "$PROGRAM" "test program"
[ -n "$SHARE_ADDR" ] || { echo "e2e-cloud: no SHARE_SERVER_ADDRESS in presets/ShareServer.h"; exit 1; }
e2e_lock_namespace
e2e_tempdir
e2e_namespace_up

# The share server's address lives in the namespace for this run, reached over its link.
forget_share_addr() {
  ip route del "$SHARE_ADDR/32" dev "$E2E_HOSTIF" 2>/dev/null
  bash "$E2E_ROOT/scripts/netns.sh" exec ip addr del "$SHARE_ADDR/32" dev "$DEVIF" 2>/dev/null
  return 0
}
e2e_on_exit forget_share_addr
bash "$E2E_ROOT/scripts/netns.sh" exec ip addr replace "$SHARE_ADDR/32" dev "$DEVIF" &&
  ip route replace "$SHARE_ADDR/32" dev "$E2E_HOSTIF" || e2e_skip "cannot give $SHARE_ADDR to the namespace"
e2e_start_in_namespace "$E2E_DIR/standin.out" listening \
  python3 "$E2E_ROOT/tests/cloud/share_standin.py" "$SHARE_ADDR" 9305 9306 "$E2E_DIR/store" 81 || exit 1
if [ -z "${DISPLAY:-}" ]; then
  tk57_start_display  # by hand: a display of its own
  e2e_on_exit tk57_stop_display
fi
# A crash ends the run at once instead of waiting in the debugger.
TK57_CLOUD_E2E=1 "$TK57_WINE" "$PROGRAM" --gtest_brief=1 "$@"
status=$?
[ "$status" = 0 ] || { echo "--- stand-in output"; cat "$E2E_DIR/standin.out"; }
exit $status
