#!/bin/sh
# Makes a Wine prefix of its own for one test from the test prefix: files linked, the
# registry copied (Wine rewrites it). Its own prefix means its own wineserver and desktop.
#   copy_prefix.sh DEST
set -e
rm -rf "$1"
cp -al "$WINEPREFIX" "$1"
rm -f "$1"/*.reg
cp "$WINEPREFIX"/*.reg "$1"/
