#!/usr/bin/env bash
# Runs one Windows build's test suite (already built) in network and mount namespaces of
# its own: its own device namespace at the module's address, its own lock files, its own
# display and wineserver. So the two builds' suites run side by side without meeting each
# other's simulators, and a run of another checkout cannot reach this one.
#   suite.sh i686|x86_64 [ctest arguments...]
set -euo pipefail
if [ -z "${TK57_SUITE_NS:-}" ]; then
  export TK57_SUITE_NS=1
  exec unshare --mount --net --propagation private bash "$0" "$@"
fi
arch="$1"; shift
mkdir -p /run/netns
mount -t tmpfs tmpfs /run/netns
mount -t tmpfs tmpfs /run/lock
ip link set lo up
unset DISPLAY
source "$(dirname "$0")/env.sh"
tk57_use_arch "$arch"
trap tk57_stop_display EXIT
tk57_start_display
ctest --test-dir "$TK57_BUILD_WIN" -j "$(nproc)" --output-on-failure "$@"
