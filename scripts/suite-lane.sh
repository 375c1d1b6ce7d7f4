#!/usr/bin/env bash
# One lane of a Windows suite (scripts/suite.sh starts them): in mount and network
# namespaces of its own, with its own /tmp, lock files, device namespace, display, Wine
# prefix copy and wineserver, it takes window tests one at a time from the shared queue
# until none is left. Lane "other" runs every test that opens no window instead, in parallel.
#   suite-lane.sh ARCH LANE_DIR LANE
# Writes LANE_DIR/results.LANE: one line "name passed|failed|skipped seconds lane [why]" a
# test, and LANE_DIR/log.LANE: ctest's output.
set -euo pipefail
arch="$1" dir="$2" lane="$3"
if [ -z "${TK57_LANE_NS:-}" ]; then
  export TK57_LANE_NS=1
  exec unshare --mount --net --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/env.sh"
tk57_private_namespace
tk57_use_arch "$arch"
# A copy of the build's prefix: what a test writes into its registry stays in its lane.
lane_prefix="$TK57_ROOT/build/wineprefix-$arch-lane-$lane"
sh "$TK57_ROOT/scripts/copy-prefix.sh" "$lane_prefix"
export WINEPREFIX="$lane_prefix"
tk57_stop_on_exit
tk57_start_display
# A lane's Wine session has been seen to make plain windows but no dialog, from its first
# test to its last (every main frame and dialog failed; the cause is not found). The check
# runs before each test, and a session that fails it is started again, display and Wine
# server, before the test starts. A test runs once: its result counts, whatever it did to
# the session. Each new start is written to LANE_DIR/restarts.LANE for the summary.
check="$TK57_BUILD_WIN/tests/app/desktop_check.exe"
session_ok() { [ ! -f "$check" ] || "$TK57_WINE" "$check" </dev/null >/dev/null 2>&1; }
restart_session() {
  local alive=no
  kill -0 "${TK57_XVFB_PID:-0}" 2>/dev/null && alive=yes
  echo "lane $lane: its Wine session made no window or dialog $1 (display '$DISPLAY', its server running: $alive); started it again" |
    tee -a "$dir/restarts.$lane" >&2
  tk57_stop_display
  unset DISPLAY
  tk57_start_display
}
ensure_session() {
  for _ in 1 2 3; do
    session_ok && return 0
    restart_session "$1"
  done
  session_ok || echo "lane $lane: its Wine session is still not up $1" | tee -a "$dir/restarts.$lane" >&2
}

results="$dir/results.$lane" log="$dir/log.$lane"
: >"$results"; : >"$log"

# Records each test of one ctest run from its summary lines
# ("  3/9 Test #12: name ....   Passed    1.20 sec", "***Failed", "***Skipped", ...):
# "name passed|failed|skipped seconds lane", and after a failure ctest's own word for it.
# "Not Run" (no program, a failed set-up) is a failure.
record() {
  awk -v lane="$lane" '/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / && / sec$/ {
      name = $4; secs = $(NF - 1)
      what = $0
      sub(/ +[0-9.]+ sec$/, "", what)
      sub(/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: +[^ ]+ *\.* */, "", what)
      status = "failed"
      if (what == "Passed") status = "passed"
      else if (what ~ /^\*\*\*Skipped/) status = "skipped"
      print name, status, secs, lane, (status == "failed" ? what : "")
    }' "$1" >>"$results"
}

run_ctest() {
  local out="$dir/out.$lane"
  ctest --test-dir "$TK57_BUILD_WIN" --output-on-failure --no-tests=error "$@" >"$out" 2>&1 &
  wait $! || true
  cat "$out" >>"$log"
  record "$out"
}

if [ "$lane" = other ]; then
  ensure_session "at its start"
  pattern="$(cat "$dir/other")"
  [ -n "$pattern" ] && run_ctest -j "$(nproc)" -R "$pattern"
  exit 0
fi
while true; do
  name="$(flock "$dir/queue.lock" sh -c 'n=$(head -n1 "$1"); [ -n "$n" ] && sed -i 1d "$1"; echo "$n"' _ "$dir/queue")"
  [ -n "$name" ] || break
  ensure_session "before $name"
  run_ctest -R "^$name\$"
done
