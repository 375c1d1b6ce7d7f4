#!/usr/bin/env bash
# Runs one Windows build's test suite (already built) under Wine.
#   suite.sh i686|x86_64                    the whole suite, in lanes
#   suite.sh i686|x86_64 ctest-arguments... those tests only, in one namespace
#                                           (e.g. -R '^preset_view_tests$')
# The window tests wait on windows and links far more than they compute, so they run in
# TK57_LANES lanes side by side (by default one a core, 3 to 8: a lane keeps about half a
# core busy; on 2 cores three lanes took 871 s where two took 1048),
# each in namespaces of its own with its own display, Wine prefix copy and simulator
# address; one more lane runs the tests that open no window. TK57_SUITE_LIGHT=1 runs, of
# the window tests, only the end-to-end program test. scripts/suite-summary.py lists the
# results and names every test that did not run, with its cause; the last line counts
# what passed, failed and was skipped.
set -euo pipefail
arch="$1"; shift
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
tk57_use_arch "$arch"

if [ $# -gt 0 ]; then
  # A few tests chosen by hand: one lane of their own.
  if [ -z "${TK57_SUITE_NS:-}" ]; then
    export TK57_SUITE_NS=1
    exec unshare --mount --net --propagation private bash "$0" "$arch" "$@"
  fi
  tk57_private_namespace
  tk57_stop_on_exit
  tk57_start_display
  # Not exec: the trap must outlive ctest to take the display and wineserver down.
  ctest --test-dir "$TK57_BUILD_WIN" --output-on-failure --no-tests=error "$@" &
  wait $!
  exit
fi

start=$SECONDS
dir="$TK57_BUILD_WIN/lanes"
rm -rf "$dir"; mkdir -p "$dir"
"$TK57_PYTHON" "$here/suite-list.py" "$TK57_BUILD_WIN" "$dir" "$TK57_ROOT/tests/slow-tests.txt"
queued=$(wc -l <"$dir/queue")
lanes="${TK57_LANES:-$(nproc)}"
[ "$lanes" -lt 3 ] && lanes=3
[ "$lanes" -gt 8 ] && [ -z "${TK57_LANES:-}" ] && lanes=8
[ "$lanes" -gt "$queued" ] && lanes=$queued
echo "== $arch suite: $queued window tests in $lanes lanes, the others beside them"

# Where a test that cannot run here says why (scripts/e2e-lib.sh).
export TK57_SKIP_LOG="$dir/skips"
pids=()
# A suite stopped by a signal stops its lanes too (each then takes its display down).
trap 'tk57_kill_children; exit 130' INT TERM HUP
all_lanes="other $(seq 1 "$lanes")"
for lane in $all_lanes; do
  bash "$here/suite-lane.sh" "$arch" "$dir" "$lane" >"$dir/lane.$lane.out" 2>&1 &
  pids+=($!)
done
# shellcheck disable=SC2086  # one argument a lane
set -- $all_lanes
for pid in "${pids[@]}"; do
  status=0
  wait "$pid" || status=$?
  echo "$status" >"$dir/status.$1"
  shift
done
"$TK57_PYTHON" "$here/suite-summary.py" "$arch" "$dir" "$((SECONDS - start))" "$TK57_ROOT/tests/skips-allowed.txt"
