#!/usr/bin/env bash
# A real printer for the printing tests: CUPS with a cups-pdf queue "PDF" as the default
# printer, writing its PDF files into a folder of the test run. Needs root.
#   print-queue.sh start OUTDIR   starts cupsd when none runs, makes the queue, points cups-pdf at OUTDIR
#   print-queue.sh stop  OUTDIR   stops cupsd when this script started it
set -euo pipefail
action="$1"
out="$(mkdir -p "$2" && cd "$2" && pwd)"
pidfile="$out/cupsd.pid"

set_conf() {  # file key value: one "key value" line, replacing any earlier one
  local file="$1" key="$2" value="$3"
  if grep -qE "^#?${key}( |$)" "$file"; then
    sed -i -E "s|^#?${key}( .*)?\$|${key} ${value}|" "$file"
  else
    echo "${key} ${value}" >>"$file"
  fi
}

case "$action" in
start)
  set_conf /etc/cups/cupsd.conf Browsing No
  set_conf /etc/cups/cupsd.conf IdleExitTimeout 0
  mkdir -p /run/cups "$out/pdf"
  set_conf /etc/cups/cups-pdf.conf Out "$out/pdf"
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 &
    echo $! >"$pidfile"
    for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
  fi
  lpstat -r | grep -q "is running"
  if ! lpstat -p PDF >/dev/null 2>&1; then
    lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  fi
  lpadmin -d PDF
  ;;
stop)
  if [ -f "$pidfile" ]; then
    kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "$pidfile"
  fi
  ;;
*)
  echo "usage: $0 start|stop OUTDIR" >&2
  exit 2
  ;;
esac
