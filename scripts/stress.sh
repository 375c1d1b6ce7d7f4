#!/usr/bin/env bash
# Runs a built Windows suite, or the tests chosen with ctest arguments, several times on a
# loaded machine, to find tests whose verdict depends on load or timing. Each run goes
# through scripts/suite.sh exactly once (nothing is retried), beside BUSY busy loops and/or
# held to CORES cores; at the end scripts/stress-report.py lists every test that failed in
# any run with its failure lines and how often, and each run's time and counts.
#   stress.sh [-n RUNS] [-b BUSY] [-k CORES] [i686|x86_64] [ctest arguments...]
#     -n RUNS    runs (default 3)
#     -b BUSY    busy loops beside the runs (default 0), on the same cores as the tests
#     -k CORES   the runs and the busy loops on the first CORES cores only (taskset)
# e.g. stress.sh -n 5 -b 4 -k 2 i686 -R '^net_link_tests$'
# Logs: build/stress/run.N (emptied at the start). Exits 1 when a run failed. Run as root
# (suite.sh makes namespaces); the build must be there (scripts/build.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"

usage() { sed -n '2,13p' "$0" >&2; exit 2; }
runs=3 busy=0 cores=""
while getopts "n:b:k:h" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    b) busy="$OPTARG" ;;
    k) cores="$OPTARG" ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
number() { [[ "$2" =~ ^[0-9]+$ ]] || { echo "stress.sh: $1 must be a number, not '$2'" >&2; exit 2; }; }
number -n "$runs"; number -b "$busy"
[ "$runs" -ge 1 ] || { echo "stress.sh: -n must be at least 1" >&2; exit 2; }
arch="$(tk57_runnable_archs | cut -d' ' -f1)"
case "${1:-}" in i686 | x86_64) arch="$1"; shift ;; esac
tk57_use_arch "$arch"
[ -d "$TK57_BUILD_WIN" ] || { echo "stress.sh: no $arch build in $TK57_BUILD_WIN (scripts/build.sh first)" >&2; exit 2; }

pin=()
if [ -n "$cores" ]; then
  number -k "$cores"
  if [ "$cores" -lt 1 ] || [ "$cores" -gt "$(nproc)" ]; then
    echo "stress.sh: -k must lie between 1 and $(nproc)" >&2; exit 2
  fi
  pin=(taskset -c "0-$((cores - 1))")
fi

out="$TK57_ROOT/build/stress"
rm -rf "$out"; mkdir -p "$out"
{
  echo "arch $arch"
  echo "runs $runs"
  echo "busy $busy"
  echo "cores ${cores:-all $(nproc)}"
  echo "tests ${*:-the whole suite}"
} >"$out/settings"

# The busy loops end with this script, however it ends: the trap kills them, and each
# also watches this shell and stops when it has gone (a kill -9 runs no trap).
busy_pids=()
suite_pid=""
# The loops go first: a stopped run's clean-up would otherwise share their cores.
stop_all() {
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy_pids=()
  if [ -n "$suite_pid" ]; then
    kill "$suite_pid" 2>/dev/null || true
    wait "$suite_pid" 2>/dev/null || true
  fi
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP
for _ in $(seq "$busy"); do
  "${pin[@]}" sh -c 'while kill -0 "$1" 2>/dev/null; do :; done' busy "$$" &
  busy_pids+=($!)
done

echo "== stress: $runs runs of ${*:-the $arch suite}, $busy busy loops, cores ${cores:-all}; logs in $out"
for run in $(seq "$runs"); do
  dir="$out/run.$run"
  mkdir -p "$dir"
  start=$SECONDS
  status=0
  # In the background: a signal then reaches the trap at once, not after the run.
  "${pin[@]}" bash "$here/suite.sh" "$arch" "$@" >"$dir/out" 2>&1 &
  suite_pid=$!
  wait "$suite_pid" || status=$?
  suite_pid=""
  echo "$((SECONDS - start))" >"$dir/seconds"
  echo "$status" >"$dir/status"
  # The whole suite keeps its lanes' logs in the build; each run keeps its own copy.
  [ $# -eq 0 ] && [ -d "$TK57_BUILD_WIN/lanes" ] && cp -r "$TK57_BUILD_WIN/lanes" "$dir/lanes"
  echo "run $run: exit $status after $((SECONDS - start)) s"
done
stop_all
"$TK57_PYTHON" "$here/stress-report.py" "$out"
