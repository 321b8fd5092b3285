#!/usr/bin/env bash
# Geany (Scintilla 5 on GTK) typing at the end of a one-line file, for
# comparison with bench_dluga_linia: the CPU time Geany's process spends
# on the load (until idle) and per key. Geany, xdotool and Xvfb are not
# installed by scripts/setup.sh: apt-get install geany xdotool xvfb.
#
#   bench/geany_dluga_linia.sh <file> [keys]      (pinned to cores 6,7; CPUS=...)
# The pages: run bench_dluga_linia with TMPDIR set and copy them from there,
# or use any minified page.
set -euo pipefail
plik=$1
klawisze=${2:-20}
for p in geany xdotool Xvfb; do
  command -v "$p" >/dev/null || { echo "brak programu: $p" >&2; exit 2; }
done
dom=$(mktemp -d)
trap 'kill "$geany" "$xvfb" 2>/dev/null || true; rm -rf "$dom"' EXIT
export HOME=$dom
Xvfb :77 -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=:77
taskset -c "${CPUS:-6,7}" geany -c "$dom/cfg" -i "$plik" >/dev/null 2>&1 &
geany=$!
tik=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$tik" '{print int(($14 + $15) * 1000 / t)}' "/proc/$geany/stat"; }
# Loaded once its CPU time stops rising.
poprzedni=-1
for _ in $(seq 240); do
  sleep 0.5
  c=$(cpu_ms)
  [ "$c" = "$poprzedni" ] && break
  poprzedni=$c
done
echo "  Geany    load (until idle) CPU $(cpu_ms) ms"
okno=$(xdotool search --sync --onlyvisible --class geany | head -1)
xdotool windowfocus "$okno"
xdotool key --window "$okno" ctrl+End
sleep 2
c0=$(cpu_ms)
for _ in $(seq "$klawisze"); do
  xdotool key --window "$okno" a
  sleep 0.6
done
sleep 2
c1=$(cpu_ms)
echo "  Geany    letters at the end of the line  CPU $(( (c1 - c0) / klawisze )) ms per key ($(xdotool getwindowname "$okno" | cut -c1-40))"
