#!/usr/bin/env bash
# The fuzz rates: every libFuzzer target of the tree (built by scripts/fuzz.sh, with the
# address and undefined-behaviour sanitizers) run for a given number of executions,
# spread over parallel jobs. Prints one line per target:
#   fuzz <target>: <runs> executions in <s> s on <jobs> jobs: <rate> exec/s (<rate/job> per job), no finding
# and, with BENCH_TABLE=file, appends the figures to that file for scripts/bench.sh.
# Fails on a finding (the input is kept in build/fuzz/artifacts).
#   FUZZ_RUNS   executions per target (default 10000000)
#   FUZZ_JOBS   parallel jobs (default: all cores)
#   FUZZ_TARGETS  which targets (default: all of them)
set -euo pipefail
source "$(dirname "$0")/env.sh"
out="$TK57_ROOT/build/fuzz"
runs="${FUZZ_RUNS:-10000000}"
jobs="${FUZZ_JOBS:-$(nproc)}"

# Builds every target and its seed corpus (a one-second run each).
FUZZ_SECONDS=1 FUZZ_PRESET_SECONDS=1 GIF_FUZZ_SECONDS=1 bash "$TK57_ROOT/scripts/fuzz.sh" >/dev/null

# name | binary | corpus | options of its own (as scripts/fuzz.sh runs it)
targets=(
  "engine-feed|fuzz_engine_feed|corpus|"
  "preset-reader|fuzz_preset_reader|corpus_presets|-max_len=65536"
  "gif-walker|fuzz_gif_walker|gif-corpus|"
)
status=0
for t in "${targets[@]}"; do
  IFS='|' read -r name bin corpus extra <<<"$t"
  if [ -n "${FUZZ_TARGETS:-}" ] && ! grep -qw "$name" <<<"$FUZZ_TARGETS"; then continue; fi
  work="$(mktemp -d /tmp/tk57fuzzbench.XXXXXX)"
  per_job=$(( (runs + jobs - 1) / jobs ))
  # Each job runs per_job executions and writes its own fuzz-N.log in the working folder.
  # The CPU time of all jobs is taken too: on a shared machine the rate per CPU second is
  # the figure that does not depend on the neighbours.
  TIMEFORMAT='%R %U %S'
  { time ( cd "$work" && "$out/$bin" -jobs="$jobs" -workers="$jobs" -runs="$per_job" -timeout=10 \
             -rss_limit_mb=2048 $extra -artifact_prefix="$out/artifacts/" -print_final_stats=1 \
             "$out/$corpus" >"$work/main.log" 2>&1 || true ) ; } 2>"$work/time"
  read -r wall user sys <"$work/time"
  cpu=$(echo "$user + $sys" | bc -l)
  done_runs=0
  for log in "$work"/fuzz-*.log; do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    done_runs=$(( done_runs + ${n:-0} ))
  done
  finding="no finding"
  if grep -qE 'ERROR: (libFuzzer|AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error:' "$work"/fuzz-*.log; then
    finding="FINDING (see $work)"
    status=1
  fi
  rate=$(echo "$done_runs / $wall" | bc -l)
  per_cpu=$(echo "$done_runs / ($cpu + 0.001)" | bc -l)
  printf 'fuzz %s: %d executions in %.1f s on %d jobs: %.0f exec/s, %.0f per CPU second (%.0f CPU s), %s\n' \
    "$name" "$done_runs" "$wall" "$jobs" "$rate" "$per_cpu" "$cpu" "$finding"
  if [ -n "${BENCH_TABLE:-}" ]; then
    printf 'fuzz %s (%d jobs, sanitizers)|%.0f exec/s|-|%.0f exec per CPU s; %d executions, %s\n' \
      "$name" "$jobs" "$rate" "$per_cpu" "$done_runs" "$finding" >>"$BENCH_TABLE"
  fi
  [ "$status" = 0 ] && rm -rf "$work"
done
exit "$status"
