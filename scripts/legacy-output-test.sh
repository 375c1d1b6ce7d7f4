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
done
# Every page carries the header with its number.
pdftotext "$pdf" - | grep -c "Page [0-9]* of $pages" | grep -qx "$pages" || { echo "page numbers missing" >&2; exit 1; }
