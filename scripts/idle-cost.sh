#!/usr/bin/env bash
# By hand (not part of the test command): what the program costs while it sits idle and
# connected. Starts the device simulator at the Wi-Fi module's address in the project's
# network namespace, starts the program, waits until it has read the device, then samples
# for a minute the CPU share (of one core) and the resident set of the program beside
# Wine's own notepad, started in the same prefix and measured over the same minute; then,
# as long, the same status reads made alone (the floor). The prefix's wineserver works for
# them too: its share over the same time is counted beside each (notepad, idle, adds
# next to nothing to the program's).
#   scripts/idle-cost.sh [SECONDS]      (TK57_EXE=... measures another build of the program)
# Needs root (the namespace) and both builds. Run from anywhere in the tree.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/env.sh"
LOADER="$TK57_WINE"  # the selected build's Wine loader
SECONDS_TO_SAMPLE="${1:-60}"
EXE="${TK57_EXE:-$TK57_BUILD_WIN/app/TK57Editor.exe}"  # another build of it may be measured
SIM="$TK57_BUILD_HOST/tests/sim/tk57sim"
MODULE=10.10.100.254:8899
NS="${TK57_NETNS:-tk57dev}"

[ "$(id -u)" = 0 ] || { echo "needs root for the namespace"; exit 1; }
[ -f "$EXE" ] && [ -x "$SIM" ] || { echo "build both trees first"; exit 1; }

# The display and its persistent wineserver first: a wineserver started while the lock is
# held would keep holding it after this script.
tk57_start_display
exec 9>/run/lock/tk57dev-netns.lock
flock -w 600 9 || { echo "the namespace stayed busy"; [ -n "${TK57_XVFB_PID:-}" ] && tk57_stop_display; exit 1; }

WORK="$(mktemp -d /tmp/tk57idle.XXXXXX)"
CREATED=0
SIM_PID=""
PROG_PID=""
NOTE_PID=""
cleanup() {
  for p in $PROG_PID $NOTE_PID $SIM_PID; do kill "$p" 2>/dev/null; done
  # Only these: a bare wait would also wait for the display and the wineserver, which
  # never end by themselves, and the namespace lock would stay held.
  for p in $PROG_PID $NOTE_PID $SIM_PID; do wait "$p" 2>/dev/null; done
  [ "$CREATED" = 1 ] && bash "$ROOT/scripts/netns.sh" down
  [ -n "${TK57_XVFB_PID:-}" ] && tk57_stop_display
  rm -rf "$WORK"
}
trap cleanup EXIT

if ! ip netns list 2>/dev/null | grep -qw "$NS"; then
  bash "$ROOT/scripts/netns.sh" up && CREATED=1
fi
bash "$ROOT/scripts/netns.sh" exec "$SIM" "$MODULE" --log "$WORK/sim.log" >"$WORK/sim.out" 2>&1 &
SIM_PID=$!
for _ in $(seq 50); do grep -q listening "$WORK/sim.out" && break; sleep 0.1; done
grep -q listening "$WORK/sim.out" || { echo "the simulator did not start"; cat "$WORK/sim.out"; exit 1; }

# The Unix process of a Windows program of this prefix, by its file name.
unix_pid_of() {
  local name="$1" pid
  for pid in $(pgrep -f "$name" || true); do
    if tr '\0' '\n' < /proc/"$pid"/environ 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      [ "$(awk '{print $3}' /proc/"$pid"/stat 2>/dev/null)" != Z ] && { echo "$pid"; return 0; }
    fi
  done
  return 1
}
# The wineserver of this prefix.
server_pid() {
  local pid
  for pid in $(pgrep -f wineserver || true); do
    if tr '\0' '\n' < /proc/"$pid"/environ 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"; return 0
    fi
  done
  return 1
}
cpu_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat 2>/dev/null || echo 0; }
rss_kb() { awk '/VmRSS/{print $2}' /proc/"$1"/status 2>/dev/null || echo 0; }

"$LOADER" "$EXE" >/dev/null 2>&1 &
PROG_PID=$!
"$LOADER" notepad >/dev/null 2>&1 &
NOTE_PID=$!

# Connected and read: the full read is over when the device has seen many frames and
# the program has gone on to its idle status reads for a few seconds.
for _ in $(seq 300); do
  [ "$(wc -l < "$WORK/sim.log" 2>/dev/null || echo 0)" -gt 60 ] && break
  sleep 0.1
done
sleep 5
# The pointer rests off both windows, as where it rests is no part of being idle: under
# Wine a button that tracks the pointer's leaving polls for it every 10 ms while the
# pointer stays on it (3 to 4 % of a core more on this kind of machine).
read -r screen_w screen_h < <(xdotool getdisplaygeometry 2>/dev/null || echo "1 1")
xdotool mousemove "$((screen_w - 1))" "$((screen_h - 1))" 2>/dev/null || true
prog="$(unix_pid_of "$(basename "$EXE")")" || { echo "the program is not running"; exit 1; }
note="$(unix_pid_of 'notepad')" || { echo "notepad is not running"; exit 1; }
server="$(server_pid)" || { echo "the wineserver of $WINEPREFIX is not running"; exit 1; }
frames_before="$(wc -l < "$WORK/sim.log")"
[ -n "${TK57_IDLE_HOOK:-}" ] && bash "$TK57_IDLE_HOOK" "$prog"

hz="$(getconf CLK_TCK)"
p0="$(cpu_ticks "$prog")"; n0="$(cpu_ticks "$note")"; s0="$(cpu_ticks "$server")"
prss=0; nrss=0; samples=0
start="$(date +%s.%N)"
end=$(( $(date +%s) + SECONDS_TO_SAMPLE ))
while [ "$(date +%s)" -lt "$end" ]; do
  prss=$((prss + $(rss_kb "$prog"))); nrss=$((nrss + $(rss_kb "$note"))); samples=$((samples + 1))
  sleep 5
done
p1="$(cpu_ticks "$prog")"; n1="$(cpu_ticks "$note")"; s1="$(cpu_ticks "$server")"
wall="$(echo "$(date +%s.%N) - $start" | bc -l)"
frames=$(( $(wc -l < "$WORK/sim.log") - frames_before ))

# CPU ticks from $1 to $2 as a share of one core over $3 seconds (default: the sampled $wall).
share() { echo "scale=2; 100 * ($2 - $1) / $hz / ${3:-$wall}" | bc -l; }
printf '%-12s %8s %14s %14s\n' "" "CPU %" "wineserver %" "resident MB"
printf '%-12s %8s %14s %14s\n' "$(basename "$EXE" .exe)" "$(share "$p0" "$p1")" "$(share "$s0" "$s1")" \
  "$(echo "scale=1; $prss / $samples / 1024" | bc -l)"
printf '%-12s %8s %14s %14s\n' "notepad" "$(share "$n0" "$n1")" "-" "$(echo "scale=1; $nrss / $samples / 1024" | bc -l)"
echo "over $(printf '%.0f' "$wall") s, connected to the simulator: $frames frames ($(echo "scale=1; $frames / $wall" | bc -l) per second)"

# The same status reads alone (tests/e2e/idle_floor.exe), once the program has let the
# simulator go: what Wine costs for them, sampled as long.
FLOOR="$TK57_BUILD_WIN/tests/e2e/idle_floor.exe"
if [ -f "$FLOOR" ]; then
  # The simulator serves one connection at a time: the program's must be gone first.
  kill "$PROG_PID" "$prog" 2>/dev/null; wait "$PROG_PID" 2>/dev/null; PROG_PID=""
  for _ in $(seq 100); do [ -d /proc/"$prog" ] || break; sleep 0.1; done
  sleep 1
  "$LOADER" "$FLOOR" "${MODULE%:*}" "${MODULE#*:}" "$((SECONDS_TO_SAMPLE + 5))" >"$WORK/floor.out" 2>&1 &
  PROG_PID=$!
  sleep 3
  if floor="$(unix_pid_of idle_floor.exe)"; then
    f0="$(cpu_ticks "$floor")"; fs0="$(cpu_ticks "$server")"; fstart="$(date +%s.%N)"
    sleep "$SECONDS_TO_SAMPLE"
    f1="$(cpu_ticks "$floor")"; fs1="$(cpu_ticks "$server")"; fwall="$(echo "$(date +%s.%N) - $fstart" | bc -l)"
    wait "$PROG_PID" 2>/dev/null; PROG_PID=""
    answered="$(grep -o '[0-9]*' "$WORK/floor.out" | tail -1)"
    if [ "${answered:-0}" -gt 0 ]; then
      printf '%-12s %8s %14s %14s\n' "floor" "$(share "$f0" "$f1" "$fwall")" "$(share "$fs0" "$fs1" "$fwall")" "-"
      echo "the floor: the same status reads alone, $answered answered"
    else
      echo "the floor's status reads went unanswered: $(cat "$WORK/floor.out")"
    fi
  else
    echo "the floor did not run: $(cat "$WORK/floor.out")"
  fi
fi
