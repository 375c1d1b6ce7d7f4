#!/usr/bin/env bash
# Renders the captions that skins carry painted into their pictures, once, into
# tools/captions/*.pgm (kept in the tree, so the skin build needs no fonts).
# Run by hand after changing a caption; needs imagemagick and the two fonts.
set -euo pipefail
cd "$(dirname "$0")/captions"
cjk=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
latin=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
render() { convert -background black -fill white -font "$2" -pointsize "$3" label:"$4" \
             -depth 8 -compress none pgm:"$1.pgm"; }
render connect_en "$latin" 13 "Connect"
render connect_cn "$cjk" 14 "连接"
