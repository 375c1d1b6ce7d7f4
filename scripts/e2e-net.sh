#!/usr/bin/env bash
# End-to-end check of the network link through the project's namespace: the host
# simulator listens on the module's default address 10.10.100.254:8899 inside the
# namespace, and the Windows test program (under Wine, in the default namespace) must
# find it through the adapter list and ping.exe, connect and get the handshake answered.
#   e2e-net.sh [PATH/net_e2e_program.exe]
# Exits 77 (skipped) when it cannot run here: not root, no ip, or no host simulator.
# Takes down only what it set up itself.
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_init e2e-net
PROGRAM="${1:-$TK57_BUILD_WIN/tests/net/net_e2e_program.exe}"
e2e_need_root
e2e_need_cmd ip
e2e_need_file "$E2E_SIM" "host simulator (build the host tree first)"
e2e_need_file "$PROGRAM" "test program"
e2e_lock_namespace
e2e_tempdir
e2e_namespace_up
e2e_start_in_namespace "$E2E_DIR/sim.log" listening "$E2E_SIM" "$E2E_MODULE_ADDR:8899" --pattern --version VOZO-ZI1.05 || exit 1
TK57_NET_E2E=1 "$TK57_WINE" "$PROGRAM" --gtest_brief=1
