# Sourced by the end-to-end scripts: the steps they share. Each script calls
# e2e_init NAME first; e2e_on_exit adds a step to the clean-up that runs when it ends.
#   e2e_skip WHY             exit 77 (ctest's "skipped") with the reason
#   e2e_need_root, e2e_need_cmd CMD..., e2e_need_file PATH WHAT
#   e2e_tempdir              a folder of the run (under TMPDIR), removed at the end
#   e2e_lock_namespace       runs that use the device namespace take turns
#   e2e_namespace_up         the namespace, made here unless it stands (then left alone)
#   e2e_start_in_namespace OUT PATTERN CMD...   a server in the namespace, waited for
#                            until its output OUT shows PATTERN; sets E2E_PID
#   e2e_stop PID             ends a process started here
#   e2e_print_queue OUTDIR   the machine's printer for this run (one run at a time)
#   e2e_wait_printed OUTDIR  the newest PDF, once the queue is empty; sets E2E_PDF
E2E_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$E2E_ROOT/scripts/env.sh"
E2E_NS="${TK57_NETNS:-tk57dev}"
E2E_HOSTIF="${TK57_HOSTIF:-tk57h0}"
E2E_HOST_ADDR=10.10.100.100/24
E2E_MODULE_ADDR=10.10.100.254
E2E_SIM="$TK57_BUILD_HOST/tests/sim/tk57sim"
E2E_CLEANUP=()

e2e_init() {
  E2E_NAME="$1"
  trap e2e_cleanup EXIT
}

# A suite's summary lists the reason (ctest shows no output of a skipped test).
e2e_skip() {
  echo "$E2E_NAME: skipped: $*"
  [ -z "${TK57_SKIP_LOG:-}" ] || echo "$E2E_NAME: $*" >>"$TK57_SKIP_LOG"
  exit 77
}
e2e_need_root() { [ "$(id -u)" = 0 ] || e2e_skip "needs root for the namespace"; }
e2e_need_cmd() {
  local c
  for c in "$@"; do command -v "$c" >/dev/null || e2e_skip "needs $c"; done
}
e2e_need_file() { [ -e "$1" ] || e2e_skip "no $2 at $1"; }

# Clean-up steps run last added first.
e2e_on_exit() { E2E_CLEANUP=("$(printf '%q ' "$@")" "${E2E_CLEANUP[@]}"); }
e2e_cleanup() {
  local step
  for step in "${E2E_CLEANUP[@]}"; do eval "$step" || true; done
}

e2e_tempdir() {
  E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tk57-$E2E_NAME.XXXXXX")"
  e2e_on_exit rm -rf "$E2E_DIR"
}

e2e_lock_namespace() {
  exec 9>/run/lock/tk57dev-netns.lock
  flock -w 600 9 || e2e_skip "the namespace stayed busy"
}

e2e_namespace_up() {
  ip netns list | grep -qw "$E2E_NS" && return 0
  bash "$E2E_ROOT/scripts/netns.sh" up || e2e_skip "cannot create the namespace"
  e2e_on_exit bash "$E2E_ROOT/scripts/netns.sh" down
}

e2e_start_in_namespace() {
  local out="$1" pattern="$2"
  shift 2
  bash "$E2E_ROOT/scripts/netns.sh" exec "$@" >"$out" 2>&1 &
  E2E_PID=$!
  e2e_on_exit e2e_stop "$E2E_PID"
  for _ in $(seq 100); do
    grep -q "$pattern" "$out" && return 0
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$out"
  echo "$E2E_NAME: $(basename "$1") did not start (its port taken in the namespace?)"
  return 1
}

e2e_stop() {
  kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
  return 0
}

# The queue, its output folder and cupsd are the machine's: one printing run at a time,
# whichever checkout or lane runs it (so the lock is outside any lane's own /tmp).
e2e_print_queue() {
  exec 8>/var/tmp/tk57-print-queue.lock
  flock -w 600 8 || { echo "$E2E_NAME: the printer stayed busy" >&2; exit 1; }
  bash "$E2E_ROOT/scripts/print-queue.sh" start "$1"
  e2e_on_exit bash "$E2E_ROOT/scripts/print-queue.sh" stop "$1"
}

# Printing goes on after the program ends: wait for the file and an empty queue.
e2e_wait_printed() {
  E2E_PDF=""
  for _ in $(seq 600); do
    E2E_PDF="$(ls -t "$1"/pdf/*.pdf 2>/dev/null | head -n 1 || true)"
    [ -n "$E2E_PDF" ] && [ -z "$(lpstat -o PDF 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  echo "$E2E_NAME: no PDF was printed within 60 s" >&2
  return 1
}
