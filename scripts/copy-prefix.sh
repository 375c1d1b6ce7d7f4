#!/bin/sh
# Makes a Wine prefix of its own for one test from the test prefix: files linked, the
# registry copied (Wine rewrites it). Its own prefix means its own wineserver and desktop.
# The user's folders are copied too: tests write files there (the temp folder), and a
# file the test prefix already held would otherwise be one file for every copy, written
# by tests of other lanes at the same time.
#   copy_prefix.sh DEST
set -e
rm -rf "$1"
cp -al "$WINEPREFIX" "$1"
rm -f "$1"/*.reg
cp "$WINEPREFIX"/*.reg "$1"/
rm -rf "$1/drive_c/users"
cp -a "$WINEPREFIX/drive_c/users" "$1/drive_c/"
