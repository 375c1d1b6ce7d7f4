# Sourced by the scripts: where the caches, the builds, the Wine loaders and prefixes and
# the display live.
#
# Two Windows builds: i686 (the program we ship) and x86_64 (the same program and tests
# for machines whose kernel runs no 32-bit code, where Wine's 32-bit loader cannot start).
# tk57_use_arch selects one; TK57_WINE is the Wine loader of the selected build, and no
# script names Wine's programs otherwise. TK57_NO_32BIT=1 makes this machine behave as one
# that cannot run 32-bit code.
TK57_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TK57_CACHE="${TK57_CACHE:-$HOME/.cache/tk57}"
export WINEDEBUG="${WINEDEBUG:--all}"
# The test display's screen; tests/app/DesktopCheck.cpp holds a lane's Wine session to it.
export TK57_SCREEN=1400x800
# No debugger on a crash: a crashed test ends at once and says so, rather than waiting in
# the debugger until its time-out.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths inside the tree are hashed relative to its root and the working folder is left
# out, so a clone in another folder (CI's) reuses what a developer's build cached.
export CCACHE_BASEDIR="$TK57_ROOT" CCACHE_NOHASHDIR=1
# A hit checks every header a file includes (hundreds for windows.h): a header whose size,
# times and inode are those recorded is taken as read. A fresh clone's own headers differ
# in their times and are read again. On 2 cores the hits of a build took 50 s, not 177.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-file_stat_matches,include_file_mtime,include_file_ctime}"
# A miss takes the headers from the compiler's own dependency file instead of running the
# preprocessor once more first: that pass was a quarter of a fresh build's compile time.
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
TK57_BUILD_HOST="${TK57_BUILD_HOST:-$TK57_ROOT/build/host}"
# Debian's interpreter, which setup installs: a version manager's shim ahead of it in PATH
# takes most of a second to start one, and the build starts one for every skin it draws.
TK57_PYTHON=/usr/bin/python3
TK57_CJSON_DIR="$(cat "$TK57_CACHE/cjson.path" 2>/dev/null || true)"
TK57_WINE_DIR=/usr/lib/wine
# The 64-bit server serves both builds' prefixes (Debian's wrapper picks it too).
TK57_WINESERVER="$TK57_WINE_DIR/wineserver64"

# True where the kernel runs 32-bit Linux programs (Wine's i686 loader needs them).
tk57_runs_32bit() {
  [ "${TK57_NO_32BIT:-0}" != 1 ] && /lib/ld-linux.so.2 --version >/dev/null 2>&1
}

# The builds whose tests this machine can run, the shipped one first.
tk57_runnable_archs() {
  if tk57_runs_32bit; then echo "i686 x86_64"; else echo "x86_64"; fi
}

# tk57_use_arch i686|x86_64: the build folder, toolchain, loader and prefix of one build.
# One prefix per build and checkout, so that parallel runs never share a wineserver.
tk57_use_arch() {
  case "$1" in
    i686)
      TK57_WINE="$TK57_WINE_DIR/wine"
      TK57_BUILD_WIN="$TK57_ROOT/build/win"
      WINEPREFIX="$TK57_ROOT/build/wineprefix"
      unset WINELOADER ;;
    x86_64)
      TK57_WINE="$TK57_WINE_DIR/wine64"
      TK57_BUILD_WIN="$TK57_ROOT/build/win64"
      WINEPREFIX="$TK57_ROOT/build/wineprefix64"
      # Children of a 64-bit process are started through the same loader.
      export WINELOADER="$TK57_WINE" ;;
    *) echo "unknown Windows build '$1' (i686 or x86_64)" >&2; return 1 ;;
  esac
  export TK57_ARCH="$1" TK57_WINE TK57_BUILD_WIN WINEPREFIX
}

# A caller that chose a build (test.sh, or ctest for a test script) keeps it and its prefix.
if [ -n "${TK57_ARCH:-}" ]; then
  tk57_prefix_given="${WINEPREFIX:-}"
  tk57_use_arch "$TK57_ARCH"
  [ -n "$tk57_prefix_given" ] && export WINEPREFIX="$tk57_prefix_given"
  unset tk57_prefix_given
else
  tk57_use_arch "$(tk57_runnable_archs | cut -d' ' -f1)"
fi

# Run inside fresh mount and network namespaces (unshare --mount --net): private /tmp,
# device namespaces and lock files, the loopback up, and no display inherited.
tk57_private_namespace() {
  local d
  for d in /tmp /run/netns /run/lock; do
    mkdir -p "$d"
    tk57_private_dir "$d"
  done
  chmod 1777 /tmp
  ip link set lo up
  unset DISPLAY
}

# An empty tmpfs over DIR. A checkout inside DIR (one under /tmp) stays in sight: it is
# bound back at its own path through a descriptor opened before the tmpfs hid it.
tk57_private_dir() {
  local fd
  case "$TK57_ROOT/" in
    "$1"/*)
      exec {fd}<"$TK57_ROOT"
      mount -t tmpfs tmpfs "$1"
      mkdir -p "$TK57_ROOT"
      mount --no-canonicalize --bind "/proc/self/fd/$fd" "$TK57_ROOT"
      exec {fd}<&- ;;
    *) mount -t tmpfs tmpfs "$1" ;;
  esac
}

# Starts Xvfb on a free display unless one is given, and a persistent wineserver for the
# selected build's prefix.
tk57_start_display() {
  if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself: runs of several checkouts started at the same
    # moment would otherwise take the same number and share one screen and pointer.
    local numfile; numfile="$(mktemp)"
    # -noreset: the server keeps the root window's properties (below) when its last
    # client leaves.
    Xvfb -displayfd 5 -screen 0 "${TK57_SCREEN}x24" -nolisten tcp -noreset 5>"$numfile" >/dev/null 2>"$numfile.err" &
    TK57_XVFB_PID=$!
    # A suite starts six displays and Wine sessions at once: the wait allows a slow one, as
    # without its number every window of the lane would fail.
    # A server that ended without its number (seen in a suite lane) is not waited for.
    for _ in $(seq 600); do
      [ -s "$numfile" ] && break
      kill -0 "$TK57_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    if [ ! -s "$numfile" ]; then
      # Its own last words and the room left for its files say why.
      echo "the display did not come up (its server running: $(kill -0 "$TK57_XVFB_PID" 2>/dev/null && echo yes || echo no);" \
        "free in /tmp: $(df -h --output=avail /tmp | tail -n 1 | tr -d ' '))" >&2
      tail -n 5 "$numfile.err" | sed 's/^/  Xvfb: /' >&2
    fi
    export DISPLAY=":$(tr -dc 0-9 <"$numfile")"
    rm -f "$numfile" "$numfile.err"
    # A desktop's resource database, as a login session sets one: without it and without
    # ~/.Xdefaults, Xlib reads its files again at each of Wine's default lookups, some
    # fourteen per window made (about 8 % of the program's start-up).
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "tk57.display:	test" 2>/dev/null || true
  fi
  tk57_start_wineserver
}

tk57_start_wineserver() {
  # Not in the background: the server returns once it listens. Started beside the first
  # Wine program, it could lose the race to a server that program starts itself, one that
  # ends a moment after its last program, under the next one.
  "$TK57_WINESERVER" -p </dev/null >/dev/null 2>&1 || true
  # Start Wine's own services now, with stdio detached, so that they do not hold
  # the output pipe of the first test that happens to start them.
  "$TK57_WINE" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

tk57_stop_wineserver() {
  "$TK57_WINESERVER" -k >/dev/null 2>&1 || true
}

# The display and wineserver go when the script ends, also when a signal ends it (the
# script then waits on its children with `wait`, which a signal interrupts).
tk57_stop_on_exit() {
  trap tk57_stop_display EXIT
  trap 'tk57_kill_children; exit 130' INT TERM HUP
}

# Every process below the pid given, parents first.
tk57_descendants() {
  local c
  for c in $(pgrep -P "$1" || true); do
    echo "$c"
    tk57_descendants "$c"
  done
}

# Every process below this shell (or below the pid given), deepest first.
tk57_kill_children() {
  local c
  for c in $(tk57_descendants "${1:-$$}" | tac); do
    kill "$c" 2>/dev/null || true
  done
}

tk57_stop_display() {
  tk57_stop_wineserver
  [ -n "${TK57_XVFB_PID:-}" ] && kill "$TK57_XVFB_PID" 2>/dev/null || true
}

# TK57_CONFIGURE_ONCE=1 (run.sh) leaves a configured tree to the build, which runs CMake
# again itself when a list file changed.
tk57_configure() {
  [ "${TK57_CONFIGURE_ONCE:-0}" = 1 ] && [ -f "$TK57_BUILD_WIN/build.ninja" ] && return 0
  cmake -S "$TK57_ROOT" -B "$TK57_BUILD_WIN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$TK57_ROOT/cmake/mingw-$TK57_ARCH.cmake" \
        -DTK57_WINE="$TK57_WINE" \
        -DTK57_CJSON_DIR="$TK57_CJSON_DIR" -DTK57_WERROR=ON \
        -DPython3_EXECUTABLE="$TK57_PYTHON" -DPython_EXECUTABLE="$TK57_PYTHON" >/dev/null
}

# Builds the selected Windows build, or only the targets named (TK57_JOBS parallel jobs,
# by default one per core).
tk57_build() {
  tk57_configure
  cmake --build "$TK57_BUILD_WIN" -j "${TK57_JOBS:-$(nproc)}" ${1:+--target "$@"}
}

# Every unit of the selected build compiled, and the program linked, without linking the
# test programs: where the build cannot run, this still catches what only its compiler
# refuses (a callback without the 32-bit calling convention, say).
tk57_build_compiled_only() {
  tk57_configure
  local objects
  objects="$(ninja -C "$TK57_BUILD_WIN" -t targets all | sed -n 's/^\(.*\.obj\): .*/\1/p')"
  # shellcheck disable=SC2086  # one argument per object
  ninja -C "$TK57_BUILD_WIN" -j "${TK57_JOBS:-$(nproc)}" $objects app/TK57Editor.exe
}

# Builds the host tree, or only the targets named.
tk57_build_host() {
  local jobs; jobs="${TK57_JOBS:-$(nproc)}"
  if [ "${TK57_CONFIGURE_ONCE:-0}" != 1 ] || [ ! -f "$TK57_BUILD_HOST/build.ninja" ]; then
    cmake -S "$TK57_ROOT" -B "$TK57_BUILD_HOST" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
          -DTK57_CJSON_DIR="$TK57_CJSON_DIR" -DTK57_WERROR=ON -DPython_EXECUTABLE="$TK57_PYTHON" >/dev/null
  fi
  cmake --build "$TK57_BUILD_HOST" -j "$jobs" ${1:+--target "$@"}
}

# Says which step failed and how, where a script would otherwise end with a bare status.
# Scripts set TK57_STEP as they go and call this once after `set -e`.
tk57_report_failures() {
  TK57_SCRIPT_NAME="$1"
  trap 'tk57_status=$?; echo "$TK57_SCRIPT_NAME: step \"${TK57_STEP:-start}\" failed (exit $tk57_status) at: $BASH_COMMAND" >&2' ERR
  set -o errtrace
}
