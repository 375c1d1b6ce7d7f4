#!/usr/bin/env bash
# Installs what is missing, builds both builds and runs every test.
set -euo pipefail
source "$(dirname "$0")/env.sh"
stage_start=$SECONDS
stage() { echo "== $1 ($((SECONDS - stage_start)) s since start)"; }

stage "setup"
bash "$TK57_ROOT/scripts/setup.sh"
source "$TK57_ROOT/scripts/env.sh"

stage "host build (sanitizers)"
tk57_build_host
stage "host tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$TK57_BUILD_HOST" -j "$(nproc)" --output-on-failure

if [ -f "$TK57_ROOT/scripts/fuzz.sh" ]; then
  stage "fuzzing (bounded)"
  bash "$TK57_ROOT/scripts/fuzz.sh"
fi

stage "windows build"
tk57_build
trap tk57_stop_display EXIT
tk57_start_display
stage "windows tests under wine"
ctest --test-dir "$TK57_BUILD_WIN" -j "$(nproc)" --output-on-failure
stage "done"
