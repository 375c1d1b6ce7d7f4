#!/usr/bin/env bash
# The firmware update over Wi-Fi end to end: the host simulator in the project's
# namespace at the module's default address, the Windows test program driving the
# update dialog of the view; the simulator writes its flash where the program reads it.
#   e2e-upgrade-net.sh [PATH/net_upgrade_e2e_program.exe]
# Exits 77 (skipped) when it cannot run here. Takes down only what it set up itself.
# The simulator leaves the network after each answered HEXApply for 0, 3 and 6 s, as a
# module restarting with the processor does.
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_init e2e-upgrade-net
PROGRAM="${1:-$TK57_BUILD_WIN/tests/usbe2e/net_upgrade_e2e_program.exe}"
e2e_need_root
e2e_need_cmd ip
e2e_need_file "$E2E_SIM" "host simulator (build the host tree first)"
e2e_need_file "$PROGRAM" "test program"
e2e_lock_namespace
e2e_tempdir
e2e_namespace_up
e2e_start_in_namespace "$E2E_DIR/sim.log" listening "$E2E_SIM" "$E2E_MODULE_ADDR:8899" --pattern --version VOZO-ZI1.05 \
  --flash "$E2E_DIR/flash" --apply-away 0,3000,6000 || exit 1
TK57_NET_E2E=1 TK57_FLASH_BASE="Z:${E2E_DIR//\//\\}\\flash" "$TK57_WINE" "$PROGRAM" --gtest_brief=1
