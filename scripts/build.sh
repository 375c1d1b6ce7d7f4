#!/usr/bin/env bash
# Builds the Windows program (and the host core) without running tests.
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$TK57_ROOT/scripts/setup.sh"
source "$TK57_ROOT/scripts/env.sh"
tk57_build
