#!/usr/bin/env bash
# By hand (not part of the test command): what the program costs while it sits idle and
# connected. Starts the device simulator at the Wi-Fi module's address in the project's
# network namespace, starts the program, waits until it has read the device, then samples
# for a minute the CPU share (of one core) and the resident set of the program beside
# Wine's own notepad, started in the same prefix, and beside the same status reads made
# alone (the floor) from a copy of the prefix, at a second simulator: all three over the
# same minute, so that a machine that runs slower for a while slows them alike. Each
# prefix's wineserver works for its programs too: its share over the same time is counted
# beside each (notepad, idle, adds next to nothing to the program's).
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
FLOOR_MODULE=10.10.100.254:8898  # the floor's own simulator: one serves one connection
FLOOR="$TK57_BUILD_WIN/tests/e2e/idle_floor.exe"
NS="${TK57_NETNS:-tk57dev}"

[ "$(id -u)" = 0 ] || { echo "needs root for the namespace"; exit 1; }
[ -f "$EXE" ] && [ -f "$FLOOR" ] && [ -x "$SIM" ] || { echo "build both trees first"; exit 1; }

# The display and its persistent wineserver first: a wineserver started while the lock is
# held would keep holding it after this script.
tk57_start_display
exec 9>/run/lock/tk57dev-netns.lock
flock -w 600 9 || { echo "the namespace stayed busy"; [ -n "${TK57_XVFB_PID:-}" ] && tk57_stop_display; exit 1; }

WORK="$(mktemp -d /tmp/tk57idle.XXXXXX)"
CREATED=0
SIM_PID=""
FLOOR_SIM_PID=""
PROG_PID=""
NOTE_PID=""
FLOOR_PID=""
FLOOR_PREFIX="$WORK/floor-prefix"
cleanup() {
  for p in $PROG_PID $NOTE_PID $FLOOR_PID $SIM_PID $FLOOR_SIM_PID; do kill "$p" 2>/dev/null; done
  # Only these: a bare wait would also wait for the display and the wineserver, which
  # never end by themselves, and the namespace lock would stay held.
  for p in $PROG_PID $NOTE_PID $FLOOR_PID $SIM_PID $FLOOR_SIM_PID; do wait "$p" 2>/dev/null; done
  [ -d "$FLOOR_PREFIX" ] && WINEPREFIX="$FLOOR_PREFIX" "$TK57_WINESERVER" -k >/dev/null 2>&1
  [ "$CREATED" = 1 ] && bash "$ROOT/scripts/netns.sh" down
  [ -n "${TK57_XVFB_PID:-}" ] && tk57_stop_display
  rm -rf "$WORK"
}
trap cleanup EXIT

if ! ip netns list 2>/dev/null | grep -qw "$NS"; then
  bash "$ROOT/scripts/netns.sh" up && CREATED=1
fi
# A simulator at $1 logging to $2.log; its process in STARTED_PID.
start_sim() {
  bash "$ROOT/scripts/netns.sh" exec "$SIM" "$1" --pattern --log "$2.log" >"$2.out" 2>&1 &
  STARTED_PID=$!
  for _ in $(seq 50); do grep -q listening "$2.out" && return 0; sleep 0.1; done
  echo "the simulator at $1 did not start"; cat "$2.out"; return 1
}
start_sim "$MODULE" "$WORK/sim" || exit 1
SIM_PID=$STARTED_PID
start_sim "$FLOOR_MODULE" "$WORK/floor-sim" || exit 1
FLOOR_SIM_PID=$STARTED_PID

# The Unix process of a Windows program of prefix $2 (default: this one), by its file name.
unix_pid_of() {
  local name="$1" prefix="${2:-$WINEPREFIX}" pid
  for pid in $(pgrep -f "$name" || true); do
    if tr '\0' '\n' < /proc/"$pid"/environ 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
      [ "$(awk '{print $3}' /proc/"$pid"/stat 2>/dev/null)" != Z ] && { echo "$pid"; return 0; }
    fi
  done
  return 1
}
# The wineserver of prefix $1 (default: this one).
server_pid() {
  local prefix="${1:-$WINEPREFIX}" pid
  for pid in $(pgrep -f wineserver || true); do
    if tr '\0' '\n' < /proc/"$pid"/environ 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
      echo "$pid"; return 0
    fi
  done
  return 1
}
cpu_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat 2>/dev/null || echo 0; }
rss_kb() { awk '/VmRSS/{print $2}' /proc/"$1"/status 2>/dev/null || echo 0; }

# The floor in a prefix of its own, so that its wineserver's share is its own; it reads
# until this script ends it.
sh "$ROOT/scripts/copy-prefix.sh" "$FLOOR_PREFIX" || { echo "no prefix for the floor"; exit 1; }
WINEPREFIX="$FLOOR_PREFIX" "$LOADER" "$FLOOR" "${FLOOR_MODULE%:*}" "${FLOOR_MODULE#*:}" 100000 \
  >"$WORK/floor.out" 2>&1 &
FLOOR_PID=$!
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
floor="$(unix_pid_of idle_floor.exe "$FLOOR_PREFIX")" || { echo "the floor is not running: $(cat "$WORK/floor.out")"; exit 1; }
floor_server="$(server_pid "$FLOOR_PREFIX")" || { echo "the floor's wineserver is not running"; exit 1; }
[ -n "${TK57_IDLE_HOOK:-}" ] && bash "$TK57_IDLE_HOOK" "$prog"
frames_before="$(wc -l < "$WORK/sim.log")"
floor_before="$(wc -l < "$WORK/floor-sim.log")"

hz="$(getconf CLK_TCK)"
p0="$(cpu_ticks "$prog")"; n0="$(cpu_ticks "$note")"; s0="$(cpu_ticks "$server")"
f0="$(cpu_ticks "$floor")"; fs0="$(cpu_ticks "$floor_server")"
prss=0; nrss=0; samples=0
start="$(date +%s.%N)"
end=$(( $(date +%s) + SECONDS_TO_SAMPLE ))
while [ "$(date +%s)" -lt "$end" ]; do
  prss=$((prss + $(rss_kb "$prog"))); nrss=$((nrss + $(rss_kb "$note"))); samples=$((samples + 1))
  sleep 5
done
p1="$(cpu_ticks "$prog")"; n1="$(cpu_ticks "$note")"; s1="$(cpu_ticks "$server")"
f1="$(cpu_ticks "$floor")"; fs1="$(cpu_ticks "$floor_server")"
wall="$(echo "$(date +%s.%N) - $start" | bc -l)"
frames=$(( $(wc -l < "$WORK/sim.log") - frames_before ))
floor_frames=$(( $(wc -l < "$WORK/floor-sim.log") - floor_before ))

# CPU ticks from $1 to $2 as a share of one core over the sampled $wall seconds.
share() { echo "scale=2; 100 * ($2 - $1) / $hz / $wall" | bc -l; }
printf '%-12s %8s %14s %14s\n' "" "CPU %" "wineserver %" "resident MB"
printf '%-12s %8s %14s %14s\n' "$(basename "$EXE" .exe)" "$(share "$p0" "$p1")" "$(share "$s0" "$s1")" \
  "$(echo "scale=1; $prss / $samples / 1024" | bc -l)"
printf '%-12s %8s %14s %14s\n' "notepad" "$(share "$n0" "$n1")" "-" "$(echo "scale=1; $nrss / $samples / 1024" | bc -l)"
echo "over $(printf '%.0f' "$wall") s, connected to the simulator: $frames frames ($(echo "scale=1; $frames / $wall" | bc -l) per second)"

# The same status reads alone (tests/e2e/idle_floor.exe) over the same time: what Wine
# costs for them.
if [ -d /proc/"$floor" ] && [ "$floor_frames" -gt 0 ]; then
  printf '%-12s %8s %14s %14s\n' "floor" "$(share "$f0" "$f1")" "$(share "$fs0" "$fs1")" "-"
  echo "the floor: the same status reads alone, $floor_frames answered over the same time"
else
  echo "the floor's status reads went unanswered: $(cat "$WORK/floor.out")"
fi
