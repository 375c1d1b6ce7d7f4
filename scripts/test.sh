#!/usr/bin/env bash
# Installs what is missing, builds every build and runs every test: the host build under
# the sanitizers, the bounded fuzz run, and the Windows suite under Wine on each Windows
# build this machine can run (x86_64 always; i686, the program we ship, where the kernel
# runs 32-bit code). TK57_NO_32BIT=1 behaves as on a machine that cannot.
set -euo pipefail
source "$(dirname "$0")/env.sh"
tk57_report_failures test
stage_start=$SECONDS
stage() { TK57_STEP="$1"; echo "== $1 ($((SECONDS - stage_start)) s since start)"; }

stage "setup"
bash "$TK57_ROOT/scripts/setup.sh"
source "$TK57_ROOT/scripts/env.sh"

archs="$(tk57_runnable_archs)"
if tk57_runs_32bit; then
  echo "== Windows suites: $archs (this machine runs 32-bit code)"
elif [ "${TK57_NO_32BIT:-0}" = 1 ]; then
  echo "== Windows suites: $archs (i686 not run: TK57_NO_32BIT=1)"
else
  echo "== Windows suites: $archs (i686 not run: this kernel runs no 32-bit programs, so Wine's 32-bit loader cannot start)"
fi

stage "host build (sanitizers)"
tk57_build_host
stage "host tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$TK57_BUILD_HOST" -j "$(nproc)" --output-on-failure

if [ -f "$TK57_ROOT/scripts/fuzz.sh" ]; then
  stage "fuzzing (bounded)"
  bash "$TK57_ROOT/scripts/fuzz.sh"
fi

for arch in $archs; do
  tk57_use_arch "$arch"
  stage "windows build ($arch)"
  tk57_build
done

# The suites wait on windows and links far more than they compute: each build's runs in
# namespaces of its own, side by side, and its log is printed whole when it ends.
stage "windows tests ($archs)"
declare -A suite_pid
for arch in $archs; do
  bash "$TK57_ROOT/scripts/suite.sh" "$arch" >"$TK57_ROOT/build/suite-$arch.log" 2>&1 &
  suite_pid[$arch]=$!
done
failed=""
for arch in $archs; do
  status=0
  wait "${suite_pid[$arch]}" || status=$?
  echo "== windows tests ($arch): exit $status"
  cat "$TK57_ROOT/build/suite-$arch.log"
  [ "$status" = 0 ] || failed="$failed $arch"
done
if [ -n "$failed" ]; then
  TK57_STEP="windows tests"
  echo "test: the Windows suite failed on:$failed (logs in build/suite-<arch>.log)" >&2
  exit 1
fi
stage "done"
echo "== Windows suites run: $archs"
