#!/usr/bin/env bash
# Stands in for the meridan binary of a build folder while its end-to-end
# tests run (fuzz/run_e2e_wrapped.sh puts it there and takes it away again).
# The real program is $MERIDAN_WRAP_REAL (meridan.real in the build folder).
#   MERIDAN_WRAP_MODE=valgrind  runs the program under valgrind memcheck, one
#                               log per run in MERIDAN_WRAP_DIR
#   MERIDAN_WRAP_MODE=harvest   runs it plainly and keeps its key script and
#                               the model files it saved in MERIDAN_WRAP_DIR,
#                               as seeds for the fuzz targets
set -u
# Some tests copy the program elsewhere before they run it, so the real one
# is named by run_e2e_wrapped.sh.
real="${MERIDAN_WRAP_REAL:?}"
out="${MERIDAN_WRAP_DIR:?}"

case "${MERIDAN_WRAP_MODE:-}" in
  valgrind)
    exec valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect \
      --errors-for-leak-kinds=definite,indirect \
      --log-file="$out/valgrind.%p.log" "$real" "$@"
    ;;
  harvest)
    keys=""
    adapter=vga
    args=("$@")
    for ((i = 0; i < ${#args[@]}; i++)); do
      case "${args[$i]}" in
        --keys) keys="${args[$((i + 1))]:-}" ;;
        --adapter) adapter="${args[$((i + 1))]:-}" ;;
      esac
    done
    before="$(ls -1 2>/dev/null)"
    "$real" "$@"
    code=$?
    id="$(printf '%s|%s' "$adapter" "$keys" | sha1sum | cut -c1-16)"
    mkdir -p "$out/keys" "$out/dat"
    printf '%s' "$keys" >"$out/keys/$adapter.$id.keys"
    for f in *.DAT *.dat *.mod; do
      [ -f "$f" ] || continue
      cp "$f" "$out/dat/$id.$(sha1sum <"$f" | cut -c1-12).DAT"
    done
    exit "$code"
    ;;
  *)
    exec "$real" "$@"
    ;;
esac
