#!/usr/bin/env bash
# The parameter list's printing and workbook export on real services: a cups-pdf queue as
# the default printer, and SQLite's ODBC driver registered under a name with "Excel" in
# the Wine prefix and in a unixODBC configuration of the run's own, whose DSN "''" points
# at a database file of the run. Runs the test program, then checks the printed PDF and
# turns its pages into pictures. Needs root (CUPS).
#   legacy-output-test.sh LOADER EXE OUTDIR
set -euo pipefail
loader="$1"
exe="$2"
out="$3"
source "$(dirname "$0")/e2e-lib.sh"
e2e_init legacy-output-test
mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -rf "$out/pdf" "$out/odbc" "$out"/page*.png
mkdir -p "$out/odbc"

driver="SQLite3 Excel Test"
cat >"$out/odbc/odbcinst.ini" <<INI
[$driver]
Driver=libsqlite3odbc.so
INI
# The export writes "~LB410.xls" beside the chosen "LB410.xls" and renames it when done;
# this driver takes its file from the DSN, so the DSN names that file.
cat >"$out/odbc/odbc.ini" <<INI
['']
Driver=$driver
Database=$out/odbc/~LB410.xls
INI
export ODBCSYSINI="$out/odbc" ODBCINI="$out/odbc/odbc.ini"
reg="$out/odbc/driver.reg"
printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\ODBC Drivers]\r\n"%s"="Installed"\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\%s]\r\n"Driver"="libsqlite3odbc.so"\r\n' \
  "$driver" "$driver" >"$reg"
$loader regedit /S "Z:${reg//\//\\}"

# The prefix is shared with the other tests: they must find no spreadsheet driver.
forget_driver() {
  $loader reg delete 'HKLM\Software\ODBC\ODBCINST.INI\ODBC Drivers' /v "$driver" /f >/dev/null 2>&1 || true
  $loader reg delete "HKLM\\Software\\ODBC\\ODBCINST.INI\\$driver" /f >/dev/null 2>&1 || true
}
e2e_on_exit forget_driver
e2e_print_queue "$out"

# The export's file name.
export TK57_EXPORT_FILE="Z:${out//\//\\}\\odbc\\LB410.xls"
$loader "$exe" --gtest_brief=1

e2e_wait_printed "$out"
pdf="$E2E_PDF"
pages="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
echo "printed $pdf: $pages pages"
[ "$pages" -ge 2 ] || { echo "the parameter list fits on one page?" >&2; exit 1; }
for p in $(seq "$pages"); do
  pdftoppm -r 60 -png -f "$p" -l "$p" -singlefile "$pdf" "$out/page$p"
  dark="$(convert "$out/page$p.png" -colorspace Gray -threshold 60% -format '%[fx:1-mean]' info:)"
  echo "page $p: share of dark pixels $dark"
  awk -v d="$dark" 'BEGIN { exit !(d > 0.005) }' || { echo "page $p looks empty" >&2; exit 1; }
  # The list spans the paper's width, not a corner of it.
  width="$(convert "$out/page$p.png" -trim -format '%w' info:)"
  page_width="$(identify -format '%w' "$out/page$p.png")"
  echo "page $p: printed width $width of $page_width"
  [ "$width" -gt $((page_width / 2)) ] || { echo "page $p: the list covers a corner of the paper" >&2; exit 1; }
  # Nineteen columns need the paper's long side.
  [ "$page_width" -gt "$(identify -format '%h' "$out/page$p.png")" ] || { echo "page $p: printed upright" >&2; exit 1; }
done
# Every page carries the header with its number.
pdftotext "$pdf" - | grep -c "Page [0-9]* of $pages" | grep -qx "$pages" || { echo "page numbers missing" >&2; exit 1; }
# Each cell's text stays in its cell: on no printed line does a word touch the next one,
# and no word holds the values of two cells run together (a unit twice).
pdftotext -bbox "$pdf" - | python3 -c '
import re, sys
pages = re.split(r"<page ", sys.stdin.read())[1:]
bad = 0
for n, page in enumerate(pages, 1):
    lines = {}
    for x0, y0, x1, word in re.findall(r"xMin=\"([\d.]+)\" yMin=\"([\d.]+)\" xMax=\"([\d.]+)\" yMax=\"[\d.]+\">([^<]*)<", page):
        lines.setdefault(round(float(y0)), []).append((float(x0), float(x1), word))
    for y, words in sorted(lines.items()):
        words.sort()
        for (a0, a1, a), (b0, b1, b) in zip(words, words[1:]):
            if b0 - a1 < 1.0:
                print(f"page {n}: \"{a}\" runs into \"{b}\" at {y} pt"); bad += 1
        for x0, x1, word in words:
            if re.search(r"(Oct|Hz|dB|ms|%).*\1", word):
                print(f"page {n}: cells run together in \"{word}\" at {y} pt"); bad += 1
sys.exit(1 if bad else 0)
' || { echo "cells of the printed list are cut" >&2; exit 1; }
