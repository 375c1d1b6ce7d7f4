#!/usr/bin/env bash
# By hand: time from the program's process start to its first painted main window under
# Wine, and its working set after start-up (Windows' figure and the Unix RSS of the
# Wine process), over several runs. Run from the root of the tree after a build.
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
runs="${1:-5}"
bench="$TK57_BUILD_WIN/tests/app/startup_bench.exe"
[ -f "$bench" ] || { echo "build first (bash scripts/build.sh)"; exit 1; }
trap tk57_stop_display EXIT
tk57_start_display
for i in $(seq "$runs"); do
  "$TK57_WINE" reg delete 'HKCU\Software\TK57Editor.exe' /f >/dev/null 2>&1 || true
  "$TK57_WINE" "$bench" > /tmp/tk57_bench.$$ 2>/dev/null &
  bench_pid=$!
  # The Unix side of the program's working set, sampled while the bench holds it open.
  rss=""
  for _ in $(seq 100); do
    line="$(cat /tmp/tk57_bench.$$ 2>/dev/null || true)"
    if [ -n "$line" ]; then
      # Only the copy of this checkout (other checkouts run their own Wine prefix).
      for pid in $(pgrep -f 'TK57Editor.exe' || true); do
        if tr '\0' '\n' < /proc/"$pid"/environ 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
          rss="$(awk '/VmRSS/{print $2}' /proc/"$pid"/status 2>/dev/null || true)"
        fi
      done
      break
    fi
    sleep 0.1
  done
  wait "$bench_pid" || true
  echo "run $i: $(cat /tmp/tk57_bench.$$) unix_rss_kb=${rss:-?}"
done
rm -f /tmp/tk57_bench.$$
