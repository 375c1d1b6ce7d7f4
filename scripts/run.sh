#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine.
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$TK57_ROOT/scripts/setup.sh"
source "$TK57_ROOT/scripts/env.sh"
tk57_build
exe="$TK57_BUILD_WIN/app/TK57Editor.exe"
if [ ! -f "$exe" ]; then
  echo "built; the program itself is not part of this build yet"
  exit 0
fi
trap tk57_stop_display EXIT
tk57_start_display
wine "$exe"
