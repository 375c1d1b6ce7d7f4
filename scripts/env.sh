# Sourced by the scripts: where the caches, the Wine prefix and the display live.
TK57_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TK57_CACHE="${TK57_CACHE:-$HOME/.cache/tk57}"
# One prefix per checkout, so that parallel checkouts never share a wineserver.
export WINEPREFIX="${WINEPREFIX:-$TK57_ROOT/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
TK57_BUILD_WIN="${TK57_BUILD_WIN:-$TK57_ROOT/build/win}"
TK57_BUILD_HOST="${TK57_BUILD_HOST:-$TK57_ROOT/build/host}"
TK57_CJSON_DIR="$(cat "$TK57_CACHE/cjson.path" 2>/dev/null || true)"

# Starts Xvfb on a free display unless one is given, and a persistent wineserver.
tk57_start_display() {
  if [ -z "${DISPLAY:-}" ]; then
    local n=91
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1400x800x24 -nolisten tcp >/dev/null 2>&1 &
    TK57_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
  wineserver -p </dev/null >/dev/null 2>&1 &
  # Start Wine's own services now, with stdio detached, so that they do not hold
  # the output pipe of the first test that happens to start them.
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

tk57_stop_display() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${TK57_XVFB_PID:-}" ] && kill "$TK57_XVFB_PID" 2>/dev/null || true
}

tk57_build() {
  local jobs; jobs="$(nproc)"
  cmake -S "$TK57_ROOT" -B "$TK57_BUILD_WIN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$TK57_ROOT/cmake/mingw-i686.cmake" \
        -DTK57_CJSON_DIR="$TK57_CJSON_DIR" -DTK57_WERROR=ON >/dev/null
  cmake --build "$TK57_BUILD_WIN" -j "$jobs"
}

tk57_build_host() {
  local jobs; jobs="$(nproc)"
  cmake -S "$TK57_ROOT" -B "$TK57_BUILD_HOST" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DTK57_CJSON_DIR="$TK57_CJSON_DIR" -DTK57_WERROR=ON >/dev/null
  cmake --build "$TK57_BUILD_HOST" -j "$jobs"
}
