#!/usr/bin/env bash
# Runs one Windows build's test suite (already built) under Wine.
#   suite.sh i686|x86_64                    the whole suite, in lanes
#   suite.sh i686|x86_64 ctest-arguments... those tests only, in one namespace
#                                           (e.g. -R '^preset_view_tests$')
# The window tests wait on windows and links far more than they compute, so they run in
# TK57_LANES lanes side by side (by default three quarters of the cores, 3 to 6: a lane
# keeps about half a core busy; on 2 cores three lanes took 871 s where two took 1048),
# each in namespaces of its own with its own display, Wine prefix copy and simulator
# address; one more lane runs the tests that open no window. TK57_SUITE_LIGHT=1 runs, of
# the window tests, only the end-to-end program test. The last line counts what passed, failed and was skipped.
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
  ctest --test-dir "$TK57_BUILD_WIN" --output-on-failure "$@" &
  wait $!
  exit
fi

start=$SECONDS
dir="$TK57_BUILD_WIN/lanes"
rm -rf "$dir"; mkdir -p "$dir"
python3 "$here/suite-list.py" "$TK57_BUILD_WIN" "$dir" "$TK57_ROOT/tests/slow-tests.txt"
queued=$(wc -l <"$dir/queue")
lanes="${TK57_LANES:-$(( $(nproc) * 3 / 4 ))}"
[ "$lanes" -lt 3 ] && lanes=3
[ "$lanes" -gt 6 ] && [ -z "${TK57_LANES:-}" ] && lanes=6
[ "$lanes" -gt "$queued" ] && lanes=$queued
echo "== $arch suite: $queued window tests in $lanes lanes, the others beside them"

pids=()
# A suite stopped by a signal stops its lanes too (each then takes its display down).
trap 'tk57_kill_children; exit 130' INT TERM HUP
for lane in other $(seq 1 "$lanes"); do
  bash "$here/suite-lane.sh" "$arch" "$dir" "$lane" >"$dir/lane.$lane.out" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

cat "$dir"/results.* 2>/dev/null | sort -k3,3 -g -r >"$dir/results"
while read -r name status secs lane; do
  printf '%-40s %-8s %8s s  lane %s\n' "$name" "$status" "$secs" "$lane"
done <"$dir/results"
# What a lane said of its Wine session (started again), for the reader of a failed run.
cat "$dir"/lane.*.out 2>/dev/null || true

# An expected test without a result did not run: that is a failure too.
missing=$(comm -23 <(sort "$dir/expected" 2>/dev/null || true) <(cut -d' ' -f1 "$dir/results" | sort))
passed=$(grep -c ' passed ' "$dir/results" || true)
failed=$(grep -c ' failed ' "$dir/results" || true)
skipped=$(grep -c ' skipped ' "$dir/results" || true)
for name in $missing; do
  echo "$name did not run (its lane ended first: see $dir/lane.*.out)"
  failed=$((failed + 1))
done
if [ "$failed" -gt 0 ]; then
  echo "== output of the lanes with failures"
  for log in "$dir"/log.*; do
    grep -q -e '\*\*\*Failed' -e '\*\*\*Timeout' -e '\*\*\*Exception' "$log" && cat "$log"
  done
  cat "$dir"/lane.*.out
fi
echo "== $arch suite: $((SECONDS - start)) s"
echo "$arch: $passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
