#!/usr/bin/env bash
# Every benchmark of the tree, and one table of their figures: figure, median, 99th
# percentile where it applies, and the reference measured in the same run (the
# 28-request pacing floor for a full read, Wine's notepad for start-up and working set
# (and the program's own windows made alone, what Wine costs for them without the
# program; the status reads alone for the idle cost), the idle scanner call for a busy
# one). First paint is the moment a window first matches its own settled picture. Builds what it needs first. Not part of the
# test command; run it as root (it uses the project's network namespace), best on a
# machine doing nothing else.
#
# A benchmark program joins the table by printing lines
#   BENCH <figure>|<median>|<99th percentile or ->|<reference or ->
# (tests/bench/BenchLine.h); a script by appending such lines, without the prefix, to
# the file $BENCH_TABLE.
#
#   BENCH_ONLY="startup curve ..."  only these (startup curve graph engine usblink
#                                   usbview tcpview soak resources idle fuzz)
#   BENCH_SOAK_EDITS    edits per link of the soak (default 10000)
#   BENCH_RESOURCE_CYCLES   connect cycles per link of the resource check (default 1000)
#   BENCH_RESOURCE_UPDATES  firmware updates of the resource check (default 20)
#   BENCH_FUZZ_RUNS     executions per fuzz target (default 10000000)
#   BENCH_IDLE_SECONDS  sampling time of the idle cost (default 60)
#   BENCH_STARTUP_RUNS  start-ups of the program, of notepad and of its windows alone (default 5)
#   TK57_JOBS           build jobs and fuzz jobs (default: all cores)
#   TK57_ARCH           the Windows build measured (default: the shipped one this machine runs)
set -euo pipefail
source "$(dirname "$0")/env.sh"
tk57_report_failures bench
cd "$TK57_ROOT"

only="${BENCH_ONLY:-startup curve graph engine usblink usbview tcpview soak resources idle fuzz}"
wanted() { grep -qw "$1" <<<"$only"; }
work="$(mktemp -d /tmp/tk57bench.XXXXXX)"
export BENCH_TABLE="$work/table"
: >"$BENCH_TABLE"
failed=()

TK57_STEP="build"
echo "== building the $TK57_ARCH Windows build (and the host simulator for the idle cost)"
if wanted idle; then
  tk57_build_host >"$work/build-host.log" 2>&1 || { tail -n 30 "$work/build-host.log"; exit 1; }
fi
tk57_build >"$work/build-win.log" 2>&1 || { tail -n 30 "$work/build-win.log"; exit 1; }

trap 'tk57_stop_display; rm -rf "$work"' EXIT
tk57_start_display
win="$TK57_BUILD_WIN/tests"

# Runs one benchmark program, keeps its BENCH lines, shows the rest.
run_bench() {
  local name="$1"; shift
  echo "== $name"
  TK57_STEP="$name"
  if "$@" >"$work/$name.log" 2>&1; then
    grep -v '^BENCH ' "$work/$name.log" | grep -vE '^\[|^Note: ' || true
  else
    tail -n 20 "$work/$name.log"
    failed+=("$name")
  fi
  sed -n 's/^BENCH //p' "$work/$name.log" | tr -d '\r' >>"$BENCH_TABLE"
}

unmanaged() {
  "$TK57_WINE" reg add "HKCU\\Software\\Wine\\AppDefaults\\$1\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1 || true
}

median_of() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
max_of() { sort -g | tail -n 1; }

# The main thread's server requests of one start-up of the program up to its first paint,
# counted exactly from a wineserver's trace (not timed: tracing slows everything): the
# bench marks each of its captures there, and says which capture first showed the settled
# picture.
count_startup_requests() {
  local trace="$work/server-trace" out="$work/startup-count" spid pid capture
  "$TK57_WINESERVER" -k >/dev/null 2>&1 || true
  "$TK57_WINESERVER" -f -d1 2>"$trace" </dev/null &
  spid=$!
  sleep 1
  "$TK57_WINE" reg delete 'HKCU\Software\TK57Editor.exe' /f >/dev/null 2>&1 || true
  "$TK57_WINE" "$win/app/startup_bench.exe" --count-requests 2>/dev/null | tr -d '\r' >"$out" || true
  "$TK57_WINESERVER" -k >/dev/null 2>&1 || true
  wait "$spid" 2>/dev/null || true
  tk57_start_wineserver
  pid="$(sed -n 's/.*editor_pid=\([0-9a-f]*\).*/\1/p' "$out")"
  capture="$(sed -n 's/.*first_paint_capture=\([0-9]*\).*/\1/p' "$out")"
  if [ -z "$pid" ] || [ -z "$capture" ]; then echo "-"; return; fi
  # Request lines ("tid: name( ... )"), not replies ("tid: name() = ..."), of the thread
  # that started the program's process.
  awk -v pid="$pid" -v mark="TK57 bench capture $capture" '
    $0 ~ ": init_first_thread\\(\\) = 0 \\{ pid=" pid "," && match($0, /tid=[0-9a-f]+/) {
      tid = substr($0, RSTART + 4, RLENGTH - 4) }
    index($0, "name=L\"" mark "\"") { print count + 0; found = 1; exit }
    tid != "" && substr($0, 1, length(tid) + 2) == tid ": " {
      rest = substr($0, length(tid) + 3)
      if (rest ~ /^[a-z_0-9]+\(/ && rest !~ /^[a-z_0-9]+\(\) = /) count++ }
    END { if (!found) print "-" }' "$trace"
}

if wanted startup; then
  echo "== start-up and first paint, beside notepad and the program's windows alone"
  TK57_STEP="startup"
  runs="${BENCH_STARTUP_RUNS:-5}"
  # The pointer off the windows: a control under it would paint its hover late.
  xdotool mousemove "${TK57_SCREEN%x*}" "${TK57_SCREEN#*x}" 2>/dev/null || true
  for i in $(seq "$runs"); do
    "$TK57_WINE" reg delete 'HKCU\Software\TK57Editor.exe' /f >/dev/null 2>&1 || true
    # Each run's floor makes the windows the program made in the same run.
    "$TK57_WINE" "$win/app/startup_bench.exe" --tree "Z:$work/windows-$i" 2>/dev/null | tr -d '\r' |
      grep -E 'painted_after_s|^windows=' | paste -sd' ' >>"$work/startup-program" || true
    "$TK57_WINE" "$win/app/startup_bench.exe" --notepad 2>/dev/null | tr -d '\r' | grep painted_after_s \
      >>"$work/startup-notepad" || true
    if [ -s "$work/windows-$i" ]; then
      "$TK57_WINE" "$win/app/startup_bench.exe" --windows-floor "Z:$work/windows-$i" 2>/dev/null | tr -d '\r' |
        grep -E 'painted_after_s|^windows=' | paste -sd' ' >>"$work/startup-floor" || true
    fi
  done
  # By whole key: "working_set_kb" must not take the value of "peak_working_set_kb".
  field() { tr ' ' '\n' <"$2" | sed -n "s/^$1=\\([0-9.]*\\)\$/\\1/p"; }
  if [ -s "$work/startup-program" ] && [ -s "$work/startup-notepad" ]; then
    p_ms="$(field painted_after_s "$work/startup-program" | awk '{print $1 * 1000}')"
    n_ms="$(field painted_after_s "$work/startup-notepad" | awk '{print $1 * 1000}')"
    p_ws="$(field working_set_kb "$work/startup-program" | awk '{print $1 / 1024}')"
    n_ws="$(field working_set_kb "$work/startup-notepad" | awk '{print $1 / 1024}')"
    printf 'start-up to first paint (%s runs)|%.0f ms|%.0f ms|notepad %.0f ms\n' "$runs" \
      "$(median_of <<<"$p_ms")" "$(max_of <<<"$p_ms")" "$(median_of <<<"$n_ms")" >>"$BENCH_TABLE"
    if [ -s "$work/startup-floor" ]; then
      f_ms="$(field painted_after_s "$work/startup-floor" | awk '{print $1 * 1000}')"
      printf "the program's windows alone, no program (Wine floor)|%.0f ms|%.0f ms|notepad %.0f ms\n" \
        "$(median_of <<<"$f_ms")" "$(max_of <<<"$f_ms")" "$(median_of <<<"$n_ms")" >>"$BENCH_TABLE"
    fi
    printf 'working set after start-up|%.1f MB|%.1f MB|notepad %.1f MB\n' \
      "$(median_of <<<"$p_ws")" "$(max_of <<<"$p_ws")" "$(median_of <<<"$n_ws")" >>"$BENCH_TABLE"
    cat "$work/startup-program"
    if [ -s "$work/startup-floor" ]; then sed 's/^/floor: /' "$work/startup-floor"; fi
  else
    echo "start-up benchmark gave no figures"
    failed+=(startup)
  fi
  requests="$(count_startup_requests)"
  if [ "$requests" = "-" ]; then
    echo "the server requests before the first paint could not be counted"
    failed+=(startup-requests)
  else
    printf 'main thread server requests before first paint|%s|-|-\n' "$requests" >>"$BENCH_TABLE"
  fi
fi

wanted curve && run_bench curve "$TK57_WINE" "$win/channels/channel_bench.exe"
wanted graph && run_bench graph "$TK57_WINE" "$win/controls/graph_bench.exe"
wanted engine && run_bench engine "$TK57_WINE" "$win/link/link_bench.exe" 100000
wanted usblink && run_bench usblink "$TK57_WINE" "$win/usb/usb_bench.exe"
if wanted usbview; then
  unmanaged usb_view_bench.exe
  run_bench usbview "$TK57_WINE" "$win/usbe2e/usb_view_bench.exe"
fi
if wanted tcpview; then
  unmanaged view_link_tests.exe
  run_bench tcpview "$TK57_WINE" "$win/e2e/view_link_tests.exe" --gtest_also_run_disabled_tests \
    --gtest_filter='*Bench*'
fi

if wanted soak; then
  unmanaged soak_tests.exe
  echo "== soak, ${BENCH_SOAK_EDITS:-10000} edits per link"
  TK57_STEP="soak"
  # USB in this process; TCP through the project's network namespace (the script needs root).
  export TK57_SOAK_EDITS="${BENCH_SOAK_EDITS:-10000}" TK57_SOAK_REPORT="$work/soak"
  if ! "$TK57_WINE" "$win/soak/soak_tests.exe" --gtest_filter='*NothingIsLostOverUsb*' >"$work/soak.log" 2>&1 ||
     ! bash scripts/e2e-soak.sh "$win/soak/soak_tests.exe" --gtest_filter='*NothingIsLostOverTcp*' \
       >>"$work/soak.log" 2>&1; then
    grep -v '^\[' "$work/soak.log" | tail -n 40
    failed+=(soak)
  fi
  unset TK57_SOAK_EDITS TK57_SOAK_REPORT
  tr -d '\r' <"$work/soak.log" | grep -E '^soak ' || true
  # soak TCP: N edits in S s (R edits/s), F faults injected, D drops, R full reads after reconnects, C checks, result, seed
  tr -d '\r' <"$work/soak" 2>/dev/null | sed -n \
    's/^soak \([A-Z]*\): \([0-9]*\) edits in \([0-9.]*\) s (\([0-9.]*\) edits\/s), \(.*\), seed \([0-9]*\)$/soak over \1, \2 edits|\4 edits\/s|-|\5, seed \6/p' \
    >>"$BENCH_TABLE"
fi

if wanted resources; then
  unmanaged resource_tests.exe
  # Connect cycles over both links and firmware updates: handles, working set and threads.
  export TK57_RESOURCE_CYCLES="${BENCH_RESOURCE_CYCLES:-1000}" TK57_RESOURCE_UPDATES="${BENCH_RESOURCE_UPDATES:-20}"
  run_bench resources "$TK57_WINE" "$win/usbe2e/resource_tests.exe"
  unset TK57_RESOURCE_CYCLES TK57_RESOURCE_UPDATES
fi

if wanted idle; then
  echo "== idle cost, connected, beside notepad"
  TK57_STEP="idle"
  if TK57_EXE="$TK57_BUILD_WIN/app/TK57Editor.exe" bash scripts/idle-cost.sh "${BENCH_IDLE_SECONDS:-60}" \
       >"$work/idle.log" 2>&1; then
    cat "$work/idle.log"
    # Columns: name, CPU %, its wineserver's CPU % over the same time, resident MB.
    awk 'NR > 1 && $1 == "TK57Editor" { p_cpu = $2; p_srv = $3; p_mb = $4 } $1 == "notepad" { n_cpu = $2; n_mb = $4 }
         $1 == "floor" { f_cpu = $2; f_srv = $3 }
         END { if (p_cpu != "") {
           printf "idle CPU share, connected, with its wineserver (one core)|%.2f %%|-|notepad %s %%\n", p_cpu + p_srv, n_cpu
           if (f_cpu != "") printf "the same status reads alone, with their wineserver (Wine floor)|%.2f %%|-|notepad %s %%\n", f_cpu + f_srv, n_cpu
           printf "idle resident set, connected|%s MB|-|notepad %s MB\n", p_mb, n_mb } }' \
      "$work/idle.log" >>"$BENCH_TABLE"
  else
    tail -n 20 "$work/idle.log"
    failed+=(idle)
  fi
fi

if wanted fuzz; then
  echo "== fuzz rates, ${BENCH_FUZZ_RUNS:-10000000} executions per target"
  TK57_STEP="fuzz"
  FUZZ_RUNS="${BENCH_FUZZ_RUNS:-10000000}" FUZZ_JOBS="${TK57_JOBS:-$(nproc)}" bash scripts/fuzz-bench.sh ||
    failed+=(fuzz)
fi

echo
echo "== benchmarks ($TK57_ARCH build, $(date -u '+%Y-%m-%d %H:%M UTC'))"
# The target of each figure, beside it.
awk -F'|' 'function target(f) {
             if (f ~ /^start-up to first paint/) return "at most 3x notepad and 1.25x the floor"
             if (f ~ /^main thread server requests/) return "at most 14000"
             if (f ~ /^the (program.s windows|same status reads) alone/) return "what Wine costs for them"
             if (f ~ /^working set after start-up/) return "at most 60 MB"
             if (f ~ /^full read over USB/) return "at most 2x the pacing floor"
             if (f ~ /^full read over TCP/) return "at most 2x the pacing floor"
             if (f ~ /^connect over TCP/) return "apart from the read"
             if (f ~ /^edit to wire/) return "median <= 7 ms, 99th <= 12 ms"
             if (f ~ /^idle CPU share/) return "at most 1.3x the floor"
             return "-" }
           BEGIN { printf "%-52s %-12s %-12s %-24s %s\n", "figure", "median", "99th pct", "reference (same run)", "target"
                   printf "%-52s %-12s %-12s %-24s %s\n", "------", "------", "--------", "--------------------", "------" }
           { printf "%-52s %-12s %-12s %-24s %s\n", $1, $2, $3, $4, target($1) }' "$BENCH_TABLE"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
