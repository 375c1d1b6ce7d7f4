#!/usr/bin/env bash
# Installs what is missing, builds every build and runs every test: the layer check of the
# includes, the host build under the sanitizers, the bounded fuzz run, and the Windows
# suites under Wine. Where the kernel runs 32-bit code the whole i686 suite runs (the
# program we ship) and the x86_64 build runs its tests that open no window and the
# end-to-end program test; elsewhere the whole x86_64 suite runs, and the i686 build is
# compiled and its program linked beside the suite, so that the shipped build is known to build.
# TK57_NO_32BIT=1 behaves as on a machine that cannot run 32-bit code. Ends with the
# seconds each stage took and one line of counts. A skipped test fails the run unless it
# stands in tests/skips-allowed.txt (TK57_SKIPS_FAIL=0 only counts skips, outside CI).
set -euo pipefail
source "$(dirname "$0")/env.sh"
export TK57_SKIPS_FAIL="${TK57_SKIPS_FAIL:-1}"
tk57_report_failures test
# The work left beside the stages (the i686 compile, the suites) ends with the run, however
# the run ends.
trap 'trap - ERR; tk57_kill_children' EXIT
trap 'tk57_kill_children; exit 130' INT TERM HUP
logs="$TK57_ROOT/build/test-logs"
declare -a stage_lines=()
stage_name="" stage_at=$SECONDS
stage() {
  [ -n "$stage_name" ] && stage_lines+=("$(printf '%6d s  %s' $((SECONDS - stage_at)) "$stage_name")")
  stage_name="$1" stage_at=$SECONDS TK57_STEP="$1"
  [ -n "$1" ] && echo "== $1"
  return 0
}

stage "setup"
bash "$TK57_ROOT/scripts/setup.sh"
source "$TK57_ROOT/scripts/env.sh"
rm -rf "$logs"; mkdir -p "$logs"

archs="$(tk57_runnable_archs)"
if tk57_runs_32bit; then
  echo "== this machine runs 32-bit code: the whole i686 suite, and x86_64's tests without windows and its program test"
elif [ "${TK57_NO_32BIT:-0}" = 1 ]; then
  echo "== the whole x86_64 suite (i686 not run: TK57_NO_32BIT=1)"
else
  echo "== the whole x86_64 suite (i686 not run: this kernel runs no 32-bit programs, so Wine's 32-bit loader cannot start)"
fi

stage "layers"
layers_status=0
bash "$TK57_ROOT/scripts/check-layers.sh" >"$logs/layers.log" 2>&1 || layers_status=$?
tail -n 1 "$logs/layers.log"

# Where the i686 build cannot run, it is compiled (and its program linked) from here on,
# beside the other builds, the suites and the fuzzing, on a quarter of the cores at normal
# priority. In the idle scheduling class it took 542 s for what takes 26 s alone on all of
# them: the window tests' threads wake every few milliseconds and take the cores back.
i686_pid="" i686_at=$SECONDS
i686_compile() {
  TK57_JOBS="$1" bash -c 'source "$1/scripts/env.sh"; tk57_use_arch i686; tk57_build_compiled_only' _ "$TK57_ROOT" \
    >>"$logs/i686-compile.log" 2>&1
}
if ! tk57_runs_32bit; then
  echo "== windows build (i686, compiled only: its tests cannot run here), beside the rest"
  { status=0
    i686_compile $(( $(nproc) / 4 > 0 ? $(nproc) / 4 : 1 )) || status=$?
    echo $((SECONDS - i686_at)) >"$logs/i686-compile.seconds"
    exit "$status"; } &
  i686_pid=$!
fi

# The host build and its tests beside the Windows build: neither waits for the other, and
# the Windows build spends much of its time in links that use one core each.
echo "== host build (sanitizers) and its tests, beside the windows build"
( at=$SECONDS status=0
  { tk57_build_host >"$logs/host-build.log" 2>&1 &&
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$TK57_BUILD_HOST" -j "$(nproc)" --output-on-failure --no-tests=error >"$logs/host.log" 2>&1
  } || status=$?
  echo $((SECONDS - at)) >"$logs/host.seconds"
  exit "$status" ) &
host_pid=$!

# Each Windows build, then its suite in the background while the next builds: the suites
# wait on windows and links far more than they compute.
declare -A suite_pid
light=""
for arch in $archs; do
  tk57_use_arch "$arch"
  if [ -n "$light" ]; then
    stage "windows build ($arch: the program and the tests without windows)"
    tk57_build tk57_light
  else
    stage "windows build ($arch)"
    tk57_build
  fi
  TK57_SUITE_LIGHT="$light" bash "$TK57_ROOT/scripts/suite.sh" "$arch" >"$logs/suite-$arch.log" 2>&1 &
  suite_pid[$arch]=$!
  tk57_runs_32bit && light=1
done

stage "fuzzing (bounded), beside the suites"
fuzz_status=0
# On a small machine the fuzzing takes a core from the suites: it gets a shorter bound there.
fuzz_seconds="${FUZZ_SECONDS:-$(( $(nproc) > 2 ? 60 : 20 ))}"
[ -f "$TK57_ROOT/scripts/fuzz.sh" ] &&
  { FUZZ_SECONDS="$fuzz_seconds" bash "$TK57_ROOT/scripts/fuzz.sh" >"$logs/fuzz.log" 2>&1 || fuzz_status=$?; }
tail -n 3 "$logs/fuzz.log" 2>/dev/null || true

stage "windows suites ($archs), after the fuzzing"
failed=""
for arch in $archs; do
  status=0
  wait "${suite_pid[$arch]}" || status=$?
  echo "== windows suite ($arch): exit $status"
  cat "$logs/suite-$arch.log"
  [ "$status" = 0 ] || failed="$failed $arch"
done

host_status=0
wait "$host_pid" || host_status=$?
[ -f "$logs/host.log" ] || tail -n 20 "$logs/host-build.log"
tail -n 3 "$logs/host.log" 2>/dev/null || true
echo "== the host build and its tests took $(cat "$logs/host.seconds" 2>/dev/null || echo '?') s, beside the windows build"
host_counts="$(sed -nE 's/.* tests passed, ([0-9]+) tests failed out of ([0-9]+)/\1 \2/p' "$logs/host.log" 2>/dev/null | tail -n1)"
# ctest counts a skipped test as passed and lists it as one that did not run.
host_skips="$(sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) \((Skipped|Disabled)\)$/\1/p' "$logs/host.log" 2>/dev/null)"

i686_status=0
if [ -n "$i686_pid" ]; then
  stage "windows build (i686, compiled only), what was left of it after the suites"
  if kill -0 "$i686_pid" 2>/dev/null; then
    # Alone now, what is left goes on every core: its ninja is stopped (it stops its
    # compilers) and started again, and takes up where it stopped.
    for pid in $(tk57_descendants "$i686_pid"); do
      if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = ninja ]; then kill -INT "$pid" 2>/dev/null || true; fi
    done
    wait "$i686_pid" || true
    i686_compile "$(nproc)" || i686_status=$?
    echo $((SECONDS - i686_at)) >"$logs/i686-compile.seconds"
  else
    wait "$i686_pid" || i686_status=$?
  fi
  tail -n 1 "$logs/i686-compile.log"
  echo "== the i686 compile took $(cat "$logs/i686-compile.seconds" 2>/dev/null || echo '?') s in all, beside the other stages"
fi
stage ""

echo "== seconds per stage"
printf '%s\n' "${stage_lines[@]}"
printf '%6d s  in all\n' "$SECONDS"
total_passed=0 total_failed=0 total_skipped=0
host_skipped=$(grep -c . <<<"$host_skips" || true)
if [ -n "$host_counts" ]; then
  read -r hf ht <<<"$host_counts"
  total_passed=$((ht - hf - host_skipped)) total_failed=$hf
  if [ "$TK57_SKIPS_FAIL" = 1 ] || [ "${CI:-}" = true ]; then
    for name in $host_skips; do
      grep -q "^$name " "$TK57_ROOT/tests/skips-allowed.txt" && continue
      echo "host: $name skipped, and a skip fails this run (it is not in tests/skips-allowed.txt)"
      host_skipped=$((host_skipped - 1)) total_failed=$((total_failed + 1)) host_status=1
    done
  fi
  total_skipped=$host_skipped
  echo "host: $total_passed passed, $total_failed failed, $host_skipped skipped"
else
  echo "host: no counts, so no test ran (build/test-logs/host.log)"
  total_failed=1 host_status=1
fi
for arch in $archs; do
  line="$(tail -n1 "$logs/suite-$arch.log")"
  echo "$line"
  if [[ "$line" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed,\ ([0-9]+)\ skipped ]]; then
    total_passed=$((total_passed + BASH_REMATCH[1]))
    total_failed=$((total_failed + BASH_REMATCH[2]))
    total_skipped=$((total_skipped + BASH_REMATCH[3]))
  else
    total_failed=$((total_failed + 1))
  fi
done
[ "$layers_status" = 0 ] || echo "layers: an include goes up (build/test-logs/layers.log)"
[ "$fuzz_status" = 0 ] || echo "fuzzing: failed (exit $fuzz_status, log in build/test-logs/fuzz.log)"
[ "$i686_status" = 0 ] || echo "i686 build: does not compile (build/test-logs/i686-compile.log)"
echo "total: $total_passed passed, $total_failed failed, $total_skipped skipped (logs in build/test-logs)"
if [ "$layers_status" != 0 ] || [ "$host_status" != 0 ] || [ "$fuzz_status" != 0 ] || [ "$i686_status" != 0 ] ||
   [ -n "$failed" ]; then
  TK57_STEP="the tests"
  exit 1
fi
