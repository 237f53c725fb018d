#!/usr/bin/env bash
# Seeds of the fuzz targets that come from the data files, written afresh to
# BUILD/seeds/<target> at every run so they follow data/:
#   help_viewer   every help file, behind the selector bytes that open it
#   demo_readers  every demonstration file, for every reader and for its own
#                 demonstration
#   field_parsers typed texts, hostile numbers among them
# The seeds harvested from the end-to-end tests (key scripts and the model
# files they saved) are kept in fuzz/seeds/.
#   fuzz/make_seeds.sh ROOT BUILD
set -euo pipefail
root="$1"
out="$2/seeds"
rm -rf "$out"
mkdir -p "$out/help_viewer" "$out/demo_readers" "$out/field_parsers" "$out/model_file" "$out/program_keys"

# help_viewer: area (0 dynamic, 1 integer, 2 nonlinear), procedure, step,
# sub-step, then the file.
help_seed() {  # name area procedure step substep
  local file="$root/data/$1"
  [ -f "$file" ] || return 0
  { printf "\\x$(printf %02x "$2")\\x$(printf %02x "$3")\\x$(printf %02x "$4")\\x$(printf %02x "$5")"; cat "$file"; } \
    >"$out/help_viewer/$1.$2.$3.$4.$5"
}
help_seed DYNAMIC.HLP 0 1 3 0
help_seed DYNAMIC.HLP 0 2 3 1
help_seed INTEGER.HLP 1 1 5 3
help_seed INTEGER.HLP 1 2 2 0
help_seed INTEGER.HLP 1 3 1 2
help_seed INTEGER.HLP 1 4 3 0
help_seed ONED.HLP 2 1 2 0
help_seed ONED.HLP 2 2 3 0
help_seed GRADIENT.HLP 2 3 5 0
help_seed GRADIENT.HLP 2 4 2 0
help_seed GRADIENT.HLP 1 0 0 0
help_seed FRNKWOLF.HLP 2 5 5 4
help_seed FRNKWOLF.HLP 2 6 12 0
help_seed SUMT.HLP 2 7 30 0
help_seed SUMT.HLP 2 8 1 0

# demo_readers: the reader byte, then the file.
mode=4
for demo in DYNAMIC BIP MIP GRADIENT FRNKWOLF SUMT QP ONED; do
  file="$root/data/$demo.DMO"
  if [ -f "$file" ]; then
    for reader in 0 1 2 3 "$mode"; do
      { printf "\\x$(printf %02x "$reader")"; cat "$file"; } >"$out/demo_readers/$demo.$reader"
    done
  fi
  mode=$((mode + 1))
done

# field_parsers: texts a student could type.
i=0
for text in 0 7 -7 12abc 7.5 2.5x 1/3 1/2/4 5/0 1/0.0005 -.5 .5 + - +5 -0 1e308 -1e308 1e-320 \
  99999999999 -99999999999 32767 32768 -32768 -32769 nan NaN inf -inf Infinity 0x10 1,5 1e 1e+ \
  1e999 -1e999 min MIN Min max mini '<' '>' '=' 3/-0.0001 1e308/1e-308; do
  printf '%s' "$text" >"$out/field_parsers/text$i"
  i=$((i + 1))
done
