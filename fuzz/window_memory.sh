#!/usr/bin/env bash
# The peak memory of the window program over a short session: run it under an
# X server (xvfb-run gives one), drive it with xdotool through the three
# areas' first demonstrations, quit with File / Quit, and print GNU time's
# report of its largest resident set.
#   xvfb-run -a -s '-screen 0 1400x1000x24' fuzz/window_memory.sh build/meridan
set -u
program="$(realpath "${1:?the meridan binary}")"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
report="$(mktemp)"
folder="$(mktemp -d)"
trap 'rm -rf "$report" "$folder"' EXIT
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 2; }
cd "$folder"
/usr/bin/time -v -o "$report" "$program" --data-dir "$root/data" &
pid=$!
sleep 2
key() { xdotool key --delay 50 "$@"; sleep 0.2; }
key space
key F2 3; key F6 1; for _ in $(seq 12); do key Return; done
key F2 2; key F6 2; for _ in $(seq 20); do key Return; done
key F2 1; key F6 1; for _ in $(seq 15); do key Return; done
key Escape; key Escape; key Escape; key F1 5
wait "$pid"
grep -E 'Maximum resident set size|Exit status' "$report"
