#!/usr/bin/env bash
# Fails on an #include that goes up a layer, or sideways between two folders of one layer.
# The layers, lowest first (res/resource.h, the ids, may be included from anywhere):
#   framework < model < link < controls < grid < pages, presets, legacy < app
# A folder's own headers and its subfolders count as the folder.
set -uo pipefail
cd "$(dirname "$0")/.."

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' \
  framework model link controls grid pages presets legacy app --include='*.h' --include='*.cpp' |
  awk '
    BEGIN {
      split("framework=0 model=1 link=2 controls=3 grid=4 pages=5 presets=5 legacy=5 app=6", pairs, " ")
      for (i in pairs) { split(pairs[i], kv, "="); layer[kv[1]] = kv[2] }
    }
    {
      split($0, parts, ":"); file = parts[1]; line = parts[2]
      split(file, path, "/"); dir = path[1]
      match($0, /"[^"]*"/); target = substr($0, RSTART + 1, RLENGTH - 2)
      split(target, tpath, "/"); top = tpath[1]
      if (top == dir || !(top in layer)) next
      if (layer[top] >= layer[dir]) {
        printf "%s:%s: %s includes %s (layer %s is not below %s)\n", file, line, dir, target, top, dir
        found++
      }
    }
    END {
      if (found) { print found " includes go up a layer"; exit 1 }
      print "layers: no include goes up"
    }'
