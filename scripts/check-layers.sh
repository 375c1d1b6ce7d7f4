#!/usr/bin/env bash
# Fails on an #include that goes up a layer, or sideways between two folders of one layer.
# The layers, lowest first (res/resource.h, the ids, may be included from anywhere):
#   framework < model < link < controls < grid < pages, presets, legacy < app
# A folder's own headers and its subfolders count as the folder.
set -uo pipefail
cd "$(dirname "$0")/.."

layer() {
  case $1 in
    res) echo -1 ;;
    framework) echo 0 ;;
    model) echo 1 ;;
    link) echo 2 ;;
    controls) echo 3 ;;
    grid) echo 4 ;;
    pages | presets | legacy) echo 5 ;;
    app) echo 6 ;;
    *) echo "" ;;
  esac
}

found=0
for dir in framework model link controls grid pages presets legacy app; do
  own=$(layer "$dir")
  while IFS=: read -r file line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
    top=${target%%/*}
    [ "$top" = "$target" ] || [ "$top" = "$dir" ] && continue
    other=$(layer "$top")
    [ -z "$other" ] && continue
    if [ "$other" -ge "$own" ]; then
      echo "$file:$line: $dir includes $target (layer $top is not below $dir)"
      found=$((found + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" --include='*.h' --include='*.cpp')
done

if [ "$found" -gt 0 ]; then
  echo "$found includes go up a layer"
  exit 1
fi
echo "layers: no include goes up"
