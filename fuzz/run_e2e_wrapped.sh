#!/usr/bin/env bash
# Runs the end-to-end tests of a build folder with fuzz/e2e_wrapper.sh in
# place of its meridan binary, then puts the binary back.
#   fuzz/run_e2e_wrapped.sh BUILD MODE OUTDIR [ctest arguments...]
# MODE is valgrind or harvest (see e2e_wrapper.sh). For valgrind the exit
# status is non-zero when any run reported an invalid access or a leak.
set -uo pipefail
build="$(cd "$1" && pwd)"
mode="$2"
out="$(mkdir -p "$3" && cd "$3" && pwd)"
shift 3
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

[ -x "$build/meridan" ] || { echo "no $build/meridan" >&2; exit 2; }
if [ -f "$build/meridan.real" ]; then
  echo "$build/meridan.real exists: a wrapped run is under way or was interrupted" >&2
  exit 2
fi
# Some tests run the program as another user: the logs must be writable to it.
chmod 1777 "$out"
mv "$build/meridan" "$build/meridan.real"
cp "$here/e2e_wrapper.sh" "$build/meridan"
restore() { mv -f "$build/meridan.real" "$build/meridan"; }
trap restore EXIT

MERIDAN_WRAP_MODE="$mode" MERIDAN_WRAP_DIR="$out" MERIDAN_WRAP_REAL="$build/meridan.real" ctest --test-dir "$build" "$@"
status=$?

if [ "$mode" = valgrind ]; then
  runs=$(find "$out" -name 'valgrind.*.log' | wc -l)
  bad=$(find "$out" -name 'valgrind.*.log' -size +0 | wc -l)
  echo "valgrind: $runs runs of the program, $bad with a report"
  if [ "$bad" -gt 0 ]; then
    find "$out" -name 'valgrind.*.log' -size +0 | head -5 | xargs -r head -40
    status=1
  fi
fi
exit "$status"
