#!/usr/bin/env bash
# The grid's printing on a real printer: runs the printing test program (under the
# loader given) against the cups-pdf queue, waits for the PDF, checks its pages and
# turns the first one into a picture.
#   grid-print-test.sh LOADER EXE OUTDIR
set -euo pipefail
loader="$1"
exe="$2"
out="$3"
source "$(dirname "$0")/e2e-lib.sh"
e2e_init grid-print-test
mkdir -p "$out"
rm -rf "$out/pdf"
e2e_print_queue "$out"

$loader "$exe" --gtest_brief=1

e2e_wait_printed "$out"
pdf="$E2E_PDF"
pages="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
echo "printed $pdf: $pages pages"
[ "$pages" = 2 ] || { echo "expected 2 pages" >&2; exit 1; }
for p in 1 2; do
  pdftoppm -r 100 -png -f "$p" -l "$p" -singlefile "$pdf" "$out/grid_print_page$p"
  # Every page carries text and lines: a good share of its pixels are not white.
  dark="$(convert "$out/grid_print_page$p.png" -colorspace Gray -threshold 60% -format '%[fx:1-mean]' info:)"
  echo "page $p: share of dark pixels $dark"
  awk -v d="$dark" 'BEGIN { exit !(d > 0.005) }' || { echo "page $p looks empty" >&2; exit 1; }
done
# The texts: every row once, the first on page 1 and the last on page 2, each page with
# its number; and the grid spans the paper, not a corner of it.
all="$(pdftotext "$pdf" -)"
for r in $(seq 30); do
  n="$(grep -ow "row$r" <<<"$all" | wc -l)"
  [ "$n" = 1 ] || { echo "row$r printed $n times" >&2; exit 1; }
done
pdftotext -f 1 -l 1 "$pdf" - | grep -qw row1 || { echo "row1 is not on page 1" >&2; exit 1; }
pdftotext -f 2 -l 2 "$pdf" - | grep -qw row30 || { echo "row30 is not on page 2" >&2; exit 1; }
for p in 1 2; do
  pdftotext -f "$p" -l "$p" "$pdf" - | grep -q "Page $p of 2" || { echo "page $p has no page number" >&2; exit 1; }
  width="$(convert "$out/grid_print_page$p.png" -trim -format '%w' info:)"
  page_width="$(identify -format '%w' "$out/grid_print_page$p.png")"
  echo "page $p: printed width $width of $page_width"
  [ "$width" -gt $((page_width / 2)) ] || { echo "page $p: the grid covers a corner of the paper" >&2; exit 1; }
done
